// The framework's audio service: sound effects from a pool of players, and music tracks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace game {

/// What the program asks of the audio service, reached through the service core. Full paths
/// are content paths of clips ("Audios/click.mp3"); the short-name forms put the base path
/// ("Audios/" at first) in front, and those with a suffix "." + suffix behind. Created muted: the
/// settings record unmutes sound and music at its start. After the service's quit, plays and
/// music operations do nothing.
class IAudio {
 public:
  virtual ~IAudio() = default;
  /// Fills the pool with as many idle players as there are paths (one a frame), then loads and
  /// caches each clip in turn. A failed load fails the task.
  virtual engine::Task<void> PreLoad(std::vector<std::string> fullNames) = 0;
  virtual engine::Task<void> PreLoad(std::string basePath, std::vector<std::string> names) = 0;
  virtual void SetLoadBasePath(const std::string& basePath) = 0;
  virtual void SimplePlaySound(const std::string& name, int delay, const std::string& suffix) = 0;
  /// Plays the clip once after `delay` ms of game time; returns at once. Nothing while sound is
  /// muted. Plays of one clip may overlap; each has its own player, back to the pool at its end.
  virtual void PlaySound(const std::string& audioFullPath, int delay) = 0;
  /// Stops the plays of base path + name.
  virtual void StopSound(const std::string& name) = 0;
  virtual void StopAllSound() = 0;
  /// Mutes or unmutes sound effects, those playing too.
  virtual void SetSoundMute(bool mute) = 0;
  /// Sets (duration 0, or music muted) or fades linearly over `duration` seconds of game time
  /// a track's volume, and records it. Only a track with a player changes.
  virtual engine::Task<void> SetMusicVolume(std::string fullPath, float mainMusicVolume,
                                            float duration) = 0;
  virtual void SimplePlayMusic(const std::string& name, float volume,
                               const std::string& suffix) = 0;
  /// Replaces the main track (an empty path leaves none). While music is muted the track is
  /// recorded without sound and starts when music is unmuted.
  virtual void PlayMusic(const std::string& fullPath, float volume) = 0;
  /// Muting stops every track and keeps them with their volumes; unmuting starts them again,
  /// the main one at its volume (1 when there is none) and the overlaid ones over it.
  virtual void SetMusicMute(bool mute) = 0;
  /// Nothing while music is muted.
  virtual void SetMusicPause(bool isPause) = 0;
  virtual void SimpleOverlyingMusic(const std::string& name, float mainMusicVolume,
                                    float musicVolume, float duration) = 0;
  /// Adds a looping track over the main one, whose volume goes to `mainMusicVolume`.
  virtual void OverlyingMusic(const std::string& fullPath, float mainMusicVolume, float musicVolume,
                              float duration) = 0;
  virtual void SimpleStopOverlyingMusic(const std::string& name, float mainMusicVolume,
                                        float duration) = 0;
  virtual void StopOverlyingMusic(const std::string& fullPath, float mainMusicVolume,
                                  float duration) = 0;
  /// Resumes every music player; true when there was at least one.
  virtual bool TryUnpauseMusic() = 0;
  /// Pauses every music player, muted or not.
  virtual void PauseMusic() = 0;
  /// Sound effects are muted; true until the settings record unmutes them at its start.
  virtual bool SoundMute() const = 0;
  /// Music is muted; true until the settings record unmutes it at its start.
  virtual bool MusicMute() const = 0;

  void SimplePlaySound_Mp3(const std::string& audioName, int delayMs) {
    SimplePlaySound(audioName, delayMs, "mp3");
  }
  void SimplePlaySound_Wav(const std::string& audioName, int delayMs) {
    SimplePlaySound(audioName, delayMs, "wav");
  }
};

}  // namespace game
