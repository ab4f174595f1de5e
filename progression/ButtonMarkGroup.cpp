/*
 * Keeps one button of a row marked by telling each ButtonMark to show or hide. The first frame and
 * the registered SwitchMark operation share one path, so the starting mark is set just like a
 * later choice.
 */
#include "progression/ButtonMarkGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/ButtonMark.h"

namespace game {

PD_REGISTER_COMPONENT(ButtonMarkGroup) {
  engine::TypeRegistry::Method<ButtonMarkGroup>("SwitchMark", &ButtonMarkGroup::SwitchMark);
}

void ButtonMarkGroup::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "ButtonMarks", ButtonMarks);
  engine::Field(v, "IconsHeader", IconsHeader);
  engine::Field(v, "DefaultMark", DefaultMark);
}

void ButtonMarkGroup::OnFirstFrame() { SwitchMark(DefaultMark); }

void ButtonMarkGroup::SwitchMark(int32_t index) {
  // Because the choice is stored here, one made before OnFirstFrame survives it instead of giving
  // way to the scene's default.
  DefaultMark = index;
  for (size_t i = 0; i < ButtonMarks.size(); ++i)
    if (ButtonMarks[i]) ButtonMarks[i]->ShowOrHide(static_cast<int32_t>(i) == index);
}

}  // namespace game
