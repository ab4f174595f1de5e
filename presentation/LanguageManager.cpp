#include "presentation/LanguageManager.h"

#include <cctype>

#include "app/IL12N.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/text/TextBlock.h"
#include "engine/text/WorldLabel.h"

namespace game {

namespace {

// Reads as null once the instance's object is destroyed, so a later copy can take over.
engine::Ref<LanguageManager>& InstanceRef() {
  static engine::Ref<LanguageManager> instance;
  return instance;
}

// Keys are ASCII; the table lower-cases its own keys when it loads them.
std::string Normalise(const std::string& key) { return engine::ToLower(engine::Trim(key)); }

// Asked on every call rather than kept: the service core may be replaced or disposed while this
// object lives on across scenes.
IL12N* Localisation() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IL12N>() : nullptr;
}

void Restyle(engine::TextBlock& text, const LanguageManager& lm) {
  text.font = lm.chosenFont;
  if (lm.chosenLanguageNum != 0)
    text.fontStyle = engine::FontStyles::Bold;
  else
    text.fontStyle = text.fontStyle == engine::FontStyles::Italic ? engine::FontStyles::Italic
                                                                  : engine::FontStyles::Normal;
  text.lineSpacing = -40;
}

}  // namespace

PD_REGISTER_COMPONENT(LanguageManager) {}

PD_RESET_WITH_ENGINE(LanguageManager) { InstanceRef().Reset(); }

void LanguageManager::LanguageAndFont::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "name", name);
  engine::Field(v, "font", font);
}

LanguageManager* LanguageManager::main() { return InstanceRef().Get(); }

std::string LanguageManager::TextOf(const std::string& key) {
  LanguageManager* texts = main();
  return texts ? texts->GetTextByKey(key) : key;
}

void LanguageManager::OnCreate() { engine::ClaimSingleInstance(InstanceRef(), this); }

std::string LanguageManager::GetTextByKey(const std::string& key) const {
  std::string normal = Normalise(key);
  IL12N* l12n = Localisation();
  return l12n ? l12n->GetText(normal) : normal;
}

bool LanguageManager::KeyExists(const std::string& key) const {
  IL12N* l12n = Localisation();
  return l12n && l12n->ExistKey(Normalise(key));
}

void LanguageManager::SetFont(engine::Transform* t) const {
  if (!t) return;
  const bool firstFontChosen =
      !languageAndFonts.empty() && chosenFont == languageAndFonts.front().font;
  auto visit = [&](engine::Component& c, engine::TextBlock& text) {
    const engine::GameObject* g = c.gameObject();
    if (g->CompareTag("NumericOnlyText")) return;
    if (g->CompareTag("EnglishOverrideText") && firstFontChosen) return;
    Restyle(text, *this);
  };
  // Screen texts first, then world texts, each in hierarchy order.
  for (engine::Label* label : t->gameObject()->GetComponentsInChildren<engine::Label>())
    visit(*label, *label);
  for (engine::WorldLabel* label : t->gameObject()->GetComponentsInChildren<engine::WorldLabel>())
    visit(*label, *label);
}

void LanguageManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "languageAndFonts", languageAndFonts);
  engine::Field(v, "chosenLanguageNum", chosenLanguageNum);
  engine::Field(v, "chosenFont", chosenFont);
}

}  // namespace game
