// The kinds of value a named variable binding holds.
#pragma once

#include "engine/core/Enum.h"

namespace game {

/// The three object kinds keep an engine object; the others keep their value as stored text.
PD_ENUM(VariableType, int, Object = 0, GameObject = 1, Component = 2, Boolean = 3, Integer = 4,
        Float = 5, String = 6, Color = 7, Vector2 = 8, Vector3 = 9, Vector4 = 10);

/// True for Object, GameObject and Component.
bool IsObjectKind(VariableType type);

}  // namespace game
