// Writes one described field of a component by name: what animation curves key.
#pragma once

#include <string>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Component;

/// Sets the field `field` of `component` (as its Describe names it) to `value`. Numbers go into
/// number fields, flags into bools, texts into strings and enumerations (by member name),
/// vectors into Vec2, Vec3, Color and Rect fields component by component, and assets into asset
/// fields of a matching type. False with `error` set when the component has no such field or the
/// value does not fit it; nothing else of the component changes.
bool SetFieldByName(Component& component, const std::string& field,
                    const AnimatorController::Value& value, std::string& error);

}  // namespace engine
