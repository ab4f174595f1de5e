// How lists of item types match: the one rule behind every type filter of the game.
#pragma once

#include <vector>

#include "items/Item2Types.h"

namespace game {

// Item types are matched in one of two ways, and each filter says which it uses:
// - ShareItemTypes(a, b), plain overlap: some type of `a` is also in `b`. `Any` is an ordinary
//   member here ([Bow] and [Any] share nothing), and an empty list shares nothing.
// - MatchesItemTypes(itemTypes, wanted), a wanted list: `Any` in `wanted` takes every item, even
//   one without types; otherwise the item's types must overlap `wanted`. An empty wanted list
//   takes nothing.
// Designer filters that may name `Any` (trigger types, types to modify, a room event's required
// types) are wanted lists; run-variant type lists and template filters overlap plainly.

bool ShareItemTypes(const std::vector<Item2Types::ItemType>& a,
                    const std::vector<Item2Types::ItemType>& b);
bool MatchesItemTypes(const std::vector<Item2Types::ItemType>& itemTypes,
                      const std::vector<Item2Types::ItemType>& wanted);

}  // namespace game
