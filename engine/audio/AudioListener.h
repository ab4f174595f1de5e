// The listener's master volume, applied to every source.
#pragma once

namespace engine {

/// The game has one listener, so its volume is global: every source is heard at its own volume
/// times this one. It lives with the running engine's audio system and starts at 1.
class AudioListener {
 public:
  static float volume();
  /// Held between 0 and 1; ignored when no engine runs.
  static void SetVolume(float volume);
};

}  // namespace engine
