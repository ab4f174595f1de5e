/*
 * Fetches the text for a key and writes it over whatever the label below this object held. The key
 * is cleaned once at creation, ahead of the first-frame lookup, and ReplaceText can be called
 * again at any time to fetch the text anew.
 */
#include "progression/ReplacementText.h"

#include <cctype>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/TextKeyField.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "presentation/LanguageManager.h"

namespace game {

PD_REGISTER_COMPONENT(ReplacementText) {}

// " Play_Button " becomes "play_button", and a key of spaces alone becomes empty, which leaves the
// label's own text in place. A key assigned after creation is not normalised.
void ReplacementText::OnCreate() { key = engine::ToLower(engine::Trim(key)); }

void ReplacementText::OnFirstFrame() { ReplaceText(); }

void ReplacementText::ReplaceText() {
  if (key.empty()) return;
  const std::string text = LanguageManager::TextOf(key);
  if (auto* label = gameObject()->GetComponentInChildren<engine::Label>())
    label->text = text;
  else if (auto* worldLabel = gameObject()->GetComponentInChildren<engine::WorldLabel>())
    worldLabel->text = text;
}

// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kReplacementTextKey{"ReplacementText", "key"};

void ReplacementText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "key", key);
}

}  // namespace game
