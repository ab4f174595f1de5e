/*
 * Pairs each character name with its number in one table, built on first use.
 */
#include "items/CharacterName.h"

#include "engine/core/Fields.h"

namespace game {

const engine::EnumInfo& EnumInfoOf(CharacterName*) {
  static const engine::EnumInfo info{{
      {"Any", 0},
      {"Purse", 1},
      {"Satchel", 2},
      {"Tote", 3},
      {"CR8", 4},
  }};
  return info;
}

}  // namespace game
