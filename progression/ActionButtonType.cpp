/*
 * Pairs the name of each button kind with its number for the engine's enum reflection; the pairs
 * have to match the enum's declaration.
 */
#include "progression/ActionButtonType.h"

#include "engine/core/Fields.h"

namespace game {

const engine::EnumInfo& EnumInfoOf(ActionButtonType*) {
  static const engine::EnumInfo info{{
      {"Reorganize", 0},
      {"Scratch", 1},
      {"Test", 2},
      {"RunOnce", 3},
      {"RunForever", 4},
  }};
  return info;
}

}  // namespace game
