// A short fingerprint of a run's state, to tell two plays of the same run apart or prove them
// equal.
#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Describes the run as the player sees it: the floor and zone, the character, costume and
/// variant, the rooms of the map in the order of their places, what the backpack object holds,
/// the items with their places, health, experience and gold, and the generator's next draws. The
/// generator is left as it was, so taking a digest changes nothing in the run. Parts of the game
/// scene that are not there (the menu, a test world) are written as "none".
class RunDigest {
 public:
  /// The whole description, one line per part; what a mismatch is read from.
  static std::string Describe();
  /// The description hashed to 16 hexadecimal digits (FNV-1a, 64 bits), short enough for a
  /// script line.
  static std::string Hash(const std::string& description);
};

}  // namespace game
