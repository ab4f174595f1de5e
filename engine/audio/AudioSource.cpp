/*
 * Keeps a clock for each voice and tells the back end what to sound. Play and PlayOneShot start
 * voices, and Track hands the source to the AudioSystem, which calls Advance every frame until it
 * returns false. Advance ends voices by their own clocks, without asking the back end, so the
 * timing is the same when nothing is heard. A change of pitch or time stops a voice and starts it
 * again from its clock; a change of volume is passed on by Advance.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(AudioSource) {
  TypeRegistry::Method("Play", &AudioSource::Play);
  TypeRegistry::Method("Stop", &AudioSource::Stop);
  TypeRegistry::Method("Pause", &AudioSource::Pause);
  TypeRegistry::Method("UnPause", &AudioSource::UnPause);
}

namespace {
// A clock this close to a clip's end has reached it: frames of 0.02 s fall a hair short.
constexpr double kEndEpsilon = 1e-5;
}  // namespace

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) {
  pitch = std::clamp(pitch, 0.0f, 3.0f);
  // Without this, setting the same pitch every frame would cut and restart every voice each time.
  if (pitch == pitch_) return;
  pitch_ = pitch;
  if (mainPlaying_) RestartVoice(main_, loop);
  for (Voice& v : shots_) RestartVoice(v, false);
}

// A source at 0.5, a one-shot scaled by 0.8 and a listener at 0.5 give 0.2. The scale has no upper
// limit, so the product can exceed 1; the mixer back end clamps it.
float AudioSource::HeardVolume(const Voice& v) const {
  if (mute) return 0;
  AudioSystem* s = AudioSystem::Find();
  return volume_ * v.volumeScale * (s ? s->listenerVolume() : 1.0f);
}

// The voice starts at v.time, so the clock must be set before the call. Without an audio system
// the id stays as it was.
void AudioSource::StartVoice(Voice& v, bool looping) {
  AudioSystem* s = AudioSystem::Find();
  if (!s) return;
  v.heardVolume = HeardVolume(v);
  v.id = s->backend().Start(v.clip, looping, v.heardVolume, pitch_, v.time);
  // A back end starts a voice sounding, so one begun on a paused source, such as a one-shot or a
  // restart after SetPitch, is held at once.
  if (paused_) s->backend().SetPaused(v.id, true);
}

void AudioSource::StopVoice(Voice& v) {
  if (AudioSystem* s = AudioSystem::Find()) s->backend().Stop(v.id);
  // The mixer back end gives the same id to a later voice, so a stale one could stop or change
  // somebody else's sound.
  v.id = 0;
}

void AudioSource::RestartVoice(Voice& v, bool looping) {
  StopVoice(v);
  StartVoice(v, looping);
}

// The flag keeps the source from being listed twice, which would move its clocks on twice a frame.
// The AudioSystem clears it when it drops the source.
void AudioSource::Track() {
  if (tracked_) return;
  if (AudioSystem* s = AudioSystem::Find()) {
    s->Track(this);
    tracked_ = true;
  }
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warn("Can't play a disabled audio source on '" +
              (gameObject() ? gameObject()->name() : std::string("?")) + "'");
    return;
  }
  if (!clip) return;
  // Must come before main_ is replaced: the id would be lost and the old voice would sound on.
  if (mainPlaying_) StopVoice(main_);
  // Done before the new voice starts, as StartVoice would hold it otherwise. Paused one-shots go
  // on from here too.
  if (paused_) UnPause();
  main_ = Voice{};
  // The voice holds its own reference, so assigning another clip to the source doesn't disturb
  // what plays.
  main_.clip = clip;
  mainPlaying_ = true;
  StartVoice(main_, loop);
  Track();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!shot) {
    Log::Warn("PlayOneShot was called without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warn("Can't play a disabled audio source on '" +
              (gameObject() ? gameObject()->name() : std::string("?")) + "'");
    return;
  }
  Voice v;
  v.clip = std::move(shot);
  v.volumeScale = std::max(0.0f, volumeScale);
  StartVoice(v, false);
  shots_.push_back(std::move(v));
  Track();
}

// The source stays tracked for now; the next Advance finds nothing playing and returns false,
// which takes it off the system's list.
void AudioSource::Stop() {
  if (mainPlaying_) StopVoice(main_);
  mainPlaying_ = false;
  main_ = Voice{};
  for (Voice& v : shots_) StopVoice(v);
  shots_.clear();
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioSystem* s = AudioSystem::Find()) {
    if (mainPlaying_) s->backend().SetPaused(main_.id, true);
    for (Voice& v : shots_) s->backend().SetPaused(v.id, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioSystem* s = AudioSystem::Find()) {
    if (mainPlaying_) s->backend().SetPaused(main_.id, false);
    for (Voice& v : shots_) s->backend().SetPaused(v.id, false);
  }
}

bool AudioSource::isPlaying() const { return !paused_ && (mainPlaying_ || !shots_.empty()); }

float AudioSource::time() const { return mainPlaying_ ? float(main_.time) : 0.0f; }

void AudioSource::SetTime(float seconds) {
  if (!mainPlaying_) return;
  // The upper limit is the clip's length, so while that is unknown (0) the clock can only go to 0.
  main_.time = std::clamp(double(seconds), 0.0, double(main_.clip->length()));
  RestartVoice(main_, loop);
}

int AudioSource::voiceCount() const { return (mainPlaying_ ? 1 : 0) + int(shots_.size()); }

bool AudioSource::Advance(double dt) {
  // Held voices still count as playing, which keeps the source listed so that its clocks go on
  // after UnPause.
  if (paused_) return mainPlaying_ || !shots_.empty();
  // At pitch 2 a frame of 0.02 s moves the clocks on by 0.04 s.
  double step = dt * pitch_;
  AudioSystem* s = AudioSystem::Find();
  auto refreshVolume = [&](Voice& v) {
    float heard = HeardVolume(v);
    // The back end is called only when the result changed; this is also how mute and the
    // listener's volume reach voices that already sound.
    if (heard != v.heardVolume && s) s->backend().SetVolume(v.id, heard);
    v.heardVolume = heard;
  };
  if (mainPlaying_) {
    double length = main_.clip->length();
    main_.time += step;
    if (main_.time >= length - kEndEpsilon) {
      if (loop && length > 0) {
        // Keeps what ran over the end, so loops don't drift: 1.03 s into a 1 s clip becomes 0.03
        // s.
        main_.time = std::fmod(main_.time, length);
        // A clock that stopped a hair short of the end comes out of fmod unchanged; it counts as
        // the start of the next round.
        if (main_.time >= length - kEndEpsilon) main_.time = 0;
      } else if (!loop) {
        StopVoice(main_);
        mainPlaying_ = false;
        main_ = Voice{};
      } else {
        main_.time = 0;  // a looping clip of unknown length plays on until stopped
      }
    }
    if (mainPlaying_) refreshVolume(main_);
  }
  // The index stays put after an erase, because the next one-shot has moved into that place.
  for (size_t i = 0; i < shots_.size();) {
    Voice& v = shots_[i];
    v.time += step;
    if (v.time >= v.clip->length() - kEndEpsilon) {
      StopVoice(v);
      shots_.erase(shots_.begin() + long(i));
      continue;
    }
    refreshVolume(v);
    ++i;
  }
  return mainPlaying_ || !shots_.empty();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "clip", clip);
  Field(v, "loop", loop);
  Field(v, "mute", mute);
  Field(v, "volume", volume_);
  Field(v, "pitch", pitch_);
  // Reading fills the members directly, past the setters, so the values are put through them here
  // to be clamped.
  if (v.IsReading()) {
    SetVolume(volume_);
    SetPitch(pitch_);
  }
}

}  // namespace engine
