#include "progression/ReplacementText.h"

#include <cctype>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "presentation/LanguageManager.h"

namespace game {

PD_REGISTER_COMPONENT(ReplacementText) {}

void ReplacementText::OnCreate() {
  size_t begin = 0, end = key.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(key[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(key[end - 1]))) --end;
  key = key.substr(begin, end - begin);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void ReplacementText::OnFirstFrame() { ReplaceText(); }

void ReplacementText::ReplaceText() {
  if (key.empty()) return;
  const std::string text = LanguageManager::TextOf(key);
  if (auto* label = gameObject()->GetComponentInChildren<engine::Label>())
    label->text = text;
  else if (auto* worldLabel = gameObject()->GetComponentInChildren<engine::WorldLabel>())
    worldLabel->text = text;
}

void ReplacementText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "key", key);
}

}  // namespace game
