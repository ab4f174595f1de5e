/*
 * Ties the names of the zones to their numbers for the enum support; each pair must match the
 * enumerator's declaration.
 */
#include "items/Zone.h"

#include "engine/core/Fields.h"

namespace game {

const engine::EnumInfo& EnumInfoOf(Zone*) {
  static const engine::EnumInfo info{{
      {"dungeon", 0},
      {"deepCave", 1},
      {"magmaCore", 2},
      {"EnchantedSwamp", 3},
      {"theBramble", 4},
  }};
  return info;
}

}  // namespace game
