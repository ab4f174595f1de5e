#include "framework/VariableType.h"

#include "engine/core/Fields.h"

namespace game {

bool IsObjectKind(VariableType type) {
  return type == VariableType::Object || type == VariableType::GameObject ||
         type == VariableType::Component;
}

const engine::EnumInfo& EnumInfoOf(VariableType*) {
  static const engine::EnumInfo info{{{"Object", 0},
                                      {"GameObject", 1},
                                      {"Component", 2},
                                      {"Boolean", 3},
                                      {"Integer", 4},
                                      {"Float", 5},
                                      {"String", 6},
                                      {"Color", 7},
                                      {"Vector2", 8},
                                      {"Vector3", 9},
                                      {"Vector4", 10}}};
  return info;
}

}  // namespace game
