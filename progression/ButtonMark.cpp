/*
 * Switches a button's mark images on or off together, skipping empty references in the list.
 */
#include "progression/ButtonMark.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(ButtonMark) {}

void ButtonMark::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Marks", Marks);
}

void ButtonMark::ShowOrHide(bool show) {
  for (const auto& mark : Marks)
    if (mark) mark->SetEnabled(show);
}

}  // namespace game
