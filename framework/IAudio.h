// The framework's audio service: sound effects from a pool of players, and music tracks.
#pragma once

namespace game {

/// What the program asks of the audio service, reached through the service core.
/// TODO(audio): PreLoad, SetLoadBasePath, the sound plays and stops, SetSoundMute, the music
/// operations (play, volume, mute, pause, overlaid tracks) arrive with the service's own work.
class IAudio {
 public:
  virtual ~IAudio() = default;
  /// Sound effects are muted; true until the settings record unmutes them at its start.
  virtual bool SoundMute() const = 0;
  /// Music is muted; true until the settings record unmutes it at its start.
  virtual bool MusicMute() const = 0;
};

}  // namespace game
