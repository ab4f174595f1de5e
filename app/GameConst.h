// Constants and developer flags of the game, shared by the core game and the publisher layer.
#pragma once

namespace game {

struct GameConst {
  /// Developer cheat, off at start and with each Engine: while on, the player's attacks on
  /// enemies deal 1000 times their damage. Only the developer test window switches it.
  static inline bool TestMode = false;
};

}  // namespace game
