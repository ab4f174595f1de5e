// The component that plays clips: one main clip with its own clock, plus overlapping one-shots.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

/// Plays `clip` (Play, Stop, Pause, UnPause, `time`) and any number of one-shots over it. Clocks
/// run on unscaled time, faster or slower with the pitch, so a clip at pitch 2 ends after half its
/// length and sounds an octave higher; a non-looping clip stops by itself at its end, a looping
/// one starts again. Changing the pitch or the time of what plays is heard at once: its voices
/// start again from their clocks. A muted source keeps playing silently. Disabling the source or
/// deactivating its object stops it.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;

  float volume() const { return volume_; }
  /// Held between 0 and 1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Held between 0 and 3; 0 holds the clock still and silences the source.
  void SetPitch(float pitch);

  /// Starts `clip` from its beginning (restarting it when it plays, unpausing the source).
  /// Refused with a warning while the source is not active and enabled; nothing without a clip.
  void Play();
  /// Plays `clip` once over whatever plays, at `volumeScale` times the source's volume.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  /// Stops the main clip and every one-shot; `time` goes back to 0.
  void Stop();
  /// Holds every voice where it is, until UnPause (or Play, which restarts).
  void Pause();
  void UnPause();

  /// The main clip or a one-shot sounds, and the source is not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the main clip (0 when it doesn't play).
  float time() const;
  /// Moves the main clip's clock (held within its length), and what is heard with it.
  void SetTime(float seconds);
  /// Voices sounding now: the main clip (when it plays) plus the one-shots.
  int voiceCount() const;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double time = 0;
    float volumeScale = 1;
    int id = 0;              // the back end's voice
    float heardVolume = -1;  // the volume last given to the back end
  };
  /// Moves every clock on by `dt` real seconds; false when nothing plays any more.
  bool Advance(double dt);
  float HeardVolume(const Voice& v) const;
  void StartVoice(Voice& v, bool looping);
  void StopVoice(Voice& v);
  // Starts a sounding voice again where its clock stands (after a pitch or time change).
  void RestartVoice(Voice& v, bool looping);
  void Track();

  bool mainPlaying_ = false;
  Voice main_;
  std::vector<Voice> shots_;
  bool paused_ = false;
  bool tracked_ = false;
  float volume_ = 1;
  float pitch_ = 1;
};

}  // namespace engine
