/*
 * Fills a label with just the stretch of text lines a scrolled list is showing, and lets the panel
 * be closed once per showing. The file path is put together at creation and read by each refresh,
 * so creation must come first. Enabling rearms the close and fills the label. Nothing is cached:
 * each refresh opens the file again and reads it from the top.
 */
#include "progression/Credits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

PD_REGISTER_COMPONENT(Credits) {
  using C = Credits;
  engine::TypeRegistry::Method<C>("UpdateText", &C::UpdateText);
  engine::TypeRegistry::Method<C>("EndEvent", &C::EndEvent);
}

void Credits::OnCreate() {
  path =
      (std::filesystem::path(engine::AssetDatabase::Current().contentDir()) / kFileName).string();
}

void Credits::OnEnable() {
  finished = false;
  // The scroll view reports only moves, so the lines of where it stands are put in at once.
  UpdateText();
}

std::string Credits::GetLine(const std::string& file, int line, int count) {
  std::ifstream in(file);
  if (!in) engine::Log::Warn("Credits: can't read the list " + file);
  std::string text, read;
  for (int skip = line - 1; skip > 0 && std::getline(in, read); --skip) {
  }
  for (int i = 0; i < count; ++i) {
    // A read at the end of the file can leave the previous line in `read`; without the clear that
    // line would be repeated as padding.
    if (!in || !std::getline(in, read)) read.clear();
    // Files with CRLF endings can leave the carriage return on the line.
    if (!read.empty() && read.back() == '\r') read.pop_back();
    text += read + "\n";
  }
  return text;
}

void Credits::UpdateText() {
  if (!backersList || !contentMaskTransform) return;
  float a = contentMaskTransform->anchoredPosition().y;
  if (engine::Transform* parent = backersList->transform()->parent())
    if (auto* rect = parent->gameObject()->GetComponent<engine::RectTransform>())
      a += rect->anchoredPosition().y;
  // With a = 100, 100 / 41.4 is about 2.4, so `first` is 2 and GetLine skips one line.
  const int first = engine::RoundToEven(a / kLineHeight);
  backersList->SetDisplayedText(GetLine(path, first, kLinesShown));
  // The offset counters the scroll, so the short label stays in view; at a = -20 the min holds it
  // at 0.
  backersList->transform()->SetLocalPosition({0, std::min(0.0f, -a), 0});
}

void Credits::EndEvent() {
  if (finished) return;
  // Set before the effects, so a second press can't replay them.
  finished = true;
  if (eventBoxAnimator) eventBoxAnimator->Play("Out");
  if (Singleton* settings = Singleton::Instance()) settings->showingOptions = false;
  if (GameManager* manager = GameManager::Instance.Get()) manager->SetAllItemColliders(true);
}

void Credits::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "backersList", backersList);
  engine::Field(v, "contentMaskTransform", contentMaskTransform);
  engine::Field(v, "contentBox", contentBox);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
  engine::Field(v, "finished", finished, engine::kRunTimeOnly);
  engine::Field(v, "path", path, engine::kRunTimeOnly);
}

}  // namespace game
