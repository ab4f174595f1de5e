#include "progression/SimpleHoverText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(SimpleHoverText) {}

void SimpleHoverText::SetText(const std::string& text) {
  if (textToDisplay.empty())
    textToDisplay.push_back(text);
  else
    textToDisplay.front() = text;
}

void SimpleHoverText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "textToDisplay", textToDisplay);
}

}  // namespace game
