// The random draws of the title's decorations, kept apart from the game's generator.
#pragma once

namespace game {

/// Which picture a drifting item shows, where a prop falls and how it spins change nothing in
/// play, and a draw from the shared generator (engine::Random) would move every later draw of a
/// seeded run by how long the title was shown. The decorations draw from this generator of their
/// own instead, from a fixed seed, so a scripted launch shows the same title every time. Same
/// ranges as engine::Random. Main thread only.
class DecorationRandom {
 public:
  /// A whole number in [min, maxExclusive); min itself when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  /// A number in [min, max], both ends included.
  static float Range(float min, float max);
};

}  // namespace game
