// The sound service of the core game: effect clips by name and songs with cross-fades.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

/// Plays short effects by clip name on two effect sources (one at normal pitch, one whose pitch
/// each call sets), dropping a repeat of a name started less than 0.15 s earlier, and plays songs,
/// each on its own source made from `musicPrefab` under `musicParent`, cross-fading to the song
/// that should play. The clips are designer data in `audioClips` and `musicClips`.
///
/// One per Engine: the first one created becomes the instance and survives scene loads; a later
/// copy destroys its own object at creation. Main thread only.
class SoundManager : public engine::Component {
 public:
  /// One effect started since the guard list was last emptied.
  struct PlayingClip {
    std::string name;
    /// The service clock (`time`) when it started.
    double timeStarted = 0;
    /// The clip's length in seconds.
    double length = 0;
  };

  /// The instance, or null before the first one is created (and after it is destroyed).
  static SoundManager* main();

  /// Plays the effect clip of that name once, unless a clip of that name was started less than
  /// 0.15 s ago; logs the name followed by " could not be found" (once per name) when there is no
  /// such clip.
  void PlaySFX(const std::string& name);
  /// Plays the named effect after `delay` seconds. Song calls leave the wait alone: only the
  /// service's destruction or deactivation cancels it.
  void PlaySFX(const std::string& name, float delay);
  /// As PlaySFX, on the pitched source at `pitch`; shares the guard with PlaySFX.
  void PlaySFXPitched(const std::string& name, float pitch);
  /// Silences every song source (they keep playing, muted, at volume 0).
  void MuteAllSongs();
  /// Fades in the song source already playing this clip (over 4 s, after 2.5 s) and fades out
  /// and destroys the others (over 3 s); when none plays it, makes a song source for the clip at
  /// volume 0 and fades it in (over 4 s, after 1.5 s). Stops the pending fades and delayed song
  /// starts first.
  void PlayOrContinueSong(std::shared_ptr<engine::AudioClip> clip);
  /// As above with the first song clip of that name. Without such a clip the name is logged
  /// followed by " could not be found"; the other songs still fade out.
  void PlayOrContinueSong(const std::string& name);
  /// Stops the pending fades and delayed song starts, then starts the named song, looping, after
  /// `delay` seconds without a fade. Songs already playing are not touched.
  void PlaySongSudden(const std::string& name, float delay);
  /// Waits `delay`, then starts the named song at `musicVolume` without a fade. Callers may run it
  /// on their own objects, where no song call of the service stops it.
  engine::Routine PlaySongSudden2(std::string name, float delay, bool loop);
  /// Waits `delay`, then fades `source` from its volume to `musicVolume` over `totalTime`,
  /// unmuting it.
  engine::Routine FadeIn(engine::Ref<engine::AudioSource> source, float totalTime, float delay);
  /// Waits `delay`, then fades `source` to silence over `totalTime` and mutes it; with `destroy`
  /// its object is destroyed at the end.
  engine::Routine FadeOut(engine::Ref<engine::AudioSource> source, float totalTime, float delay,
                          bool destroy);
  /// Fades every song out at once: each is silenced, muted and destroyed in the next frame.
  void FadeOutAllSongs();
  /// Destroys every song source now.
  void StopAllSongs();
  /// Sets every song source to `musicVolume` and both effect sources to `sfxVolume`.
  void ChangeAllVolume();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::AudioSource> sfxAudioSource;
  engine::Ref<engine::AudioSource> pitchedAudioSource;
  engine::Ref<engine::Transform> musicParent;
  /// One song source: an object holding an audio source.
  std::shared_ptr<engine::Template> musicPrefab;
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  float sfxVolume = 1;
  /// Song volume, and the target of every fade-in.
  float musicVolume = 1;
  std::vector<PlayingClip> playingClips;
  /// The service clock in seconds; it restarts at 0 whenever the guard list is emptied.
  double time = 0;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Guard and lookup shared by both effect forms; null when the effect is not to play.
  std::shared_ptr<engine::AudioClip> EffectToPlay(const std::string& name);
  void Played(const std::string& name, const engine::AudioClip& clip);
  std::shared_ptr<engine::AudioClip> FindSong(const std::string& name);
  void NotFound(const std::string& name);
  engine::AudioSource* CreateSongSource();
  void CrossFadeTo(const std::string& name, std::shared_ptr<engine::AudioClip> clip);
  std::vector<engine::AudioSource*> SongSources() const;
  // Song routines are kept apart from delayed effects so that a song call stops only them.
  void StartSongRoutine(engine::Routine routine);
  void StopSongRoutines();

  engine::Routine DelayThenPlay(std::string name, float delay);

  std::vector<engine::RoutineHandle> songRoutines_;
  std::set<std::string> reportedMissing_;  // clip names already logged as missing
};

}  // namespace game
