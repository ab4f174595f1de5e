/*
 * Plays sound effects by name on two shared sources, and songs on sources created under one parent
 * object. Effects pass a guard that drops a repeat of the same name started a moment ago, timed by
 * a clock that runs only while effects sound. Songs change by routines that fade each source up or
 * down. The handles of these routines are kept so that a new song request can stop the earlier
 * fades first, or two routines would set the volume of one source in turn.
 */
#include "presentation/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace game {

namespace {

// Reads as null once the instance's object is destroyed, so a later copy can take over.
engine::Ref<SoundManager>& InstanceRef() {
  static engine::Ref<SoundManager> instance;
  return instance;
}

// In seconds; a name started at 2.0 on the effect clock is refused until 2.15.
constexpr double kRepeatGuard = 0.15;

std::shared_ptr<engine::AudioClip> FindClip(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips, const std::string& name) {
  // Empty slots in the list are skipped, and the first clip of a name wins.
  for (const auto& clip : clips)
    if (clip && clip->name() == name) return clip;
  return nullptr;
}

}  // namespace

PD_REGISTER_COMPONENT(SoundManager) {}

PD_RESET_WITH_ENGINE(SoundManager) { InstanceRef().Reset(); }

SoundManager* SoundManager::main() { return InstanceRef().Get(); }

void SoundManager::OnCreate() { engine::ClaimSingleInstance(InstanceRef(), this); }

void SoundManager::OnFirstFrame() {
  playingClips.clear();
  ChangeAllVolume();
}

void SoundManager::OnFrame() {
  time += engine::Time::deltaTime();
  // Drops entries whose clip has run its full length, so the list holds only what may still sound.
  std::erase_if(playingClips,
                [&](const PlayingClip& c) { return time > c.timeStarted + c.length; });
  const bool sfxPlaying = sfxAudioSource && sfxAudioSource->isPlaying();
  const bool pitchedPlaying = pitchedAudioSource && pitchedAudioSource->isPlaying();
  // Clock and list must be reset together. An entry started at 30 that outlived a reset to 0 would
  // block its name until the clock passed 30.15.
  if (!sfxPlaying && !pitchedPlaying) {
    playingClips.clear();
    time = 0;
  }
}

void SoundManager::NotFound(const std::string& name) {
  if (reportedMissing_.insert(name).second) engine::Log::Warn(name + " could not be found");
}

// Null means either a repeat inside the guard time, which is silent, or an unknown name, which is
// logged once. Both kinds of effect share the list, so a plain play also holds back a pitched one
// of the same name.
std::shared_ptr<engine::AudioClip> SoundManager::EffectToPlay(const std::string& name) {
  for (const PlayingClip& c : playingClips)
    if (c.name == name && time < c.timeStarted + kRepeatGuard) return nullptr;
  auto clip = FindClip(audioClips, name);
  if (!clip) NotFound(name);
  return clip;
}

void SoundManager::Played(const std::string& name, const engine::AudioClip& clip) {
  playingClips.push_back({name, time, clip.length()});
}

void SoundManager::PlaySFX(const std::string& name) {
  auto clip = EffectToPlay(name);
  // Without a source nothing is recorded, so an effect that never sounded can't hold back the next
  // one.
  if (!clip || !sfxAudioSource) return;
  sfxAudioSource->PlayOneShot(clip);
  Played(name, *clip);
}

void SoundManager::PlaySFX(const std::string& name, float delay) {
  // The guard is checked when the delay ends, not now.
  StartRoutine(DelayThenPlay(name, delay));
}

void SoundManager::PlaySFXPitched(const std::string& name, float pitch) {
  auto clip = EffectToPlay(name);
  if (!clip || !pitchedAudioSource) return;
  pitchedAudioSource->SetPitch(pitch);
  pitchedAudioSource->PlayOneShot(clip);
  Played(name, *clip);
}

void SoundManager::StartSongRoutine(engine::Routine routine) {
  engine::RoutineHandle handle = StartRoutine(std::move(routine));
  if (handle.IsValid()) songRoutines_.push_back(handle);
}

// Only the routines stop. Their sources stay at whatever volume they had reached, ready for a new
// fade to take over.
void SoundManager::StopSongRoutines() {
  // Handles of routines that already ended are ignored by StopRoutine.
  for (engine::RoutineHandle handle : songRoutines_) StopRoutine(handle);
  songRoutines_.clear();
}

std::vector<engine::AudioSource*> SoundManager::SongSources() const {
  if (!musicParent) return {};
  return musicParent->gameObject()->GetComponentsInChildren<engine::AudioSource>();
}

// Reaches direct children of the parent only. FadeIn can bring such a song back, since it lifts
// the mute and raises the volume.
void SoundManager::MuteAllSongs() {
  if (!musicParent) return;
  for (engine::Transform* child : musicParent->children())
    if (auto* source = child->gameObject()->GetComponent<engine::AudioSource>()) {
      source->SetVolume(0);
      source->mute = true;
    }
}

// With no delay and no duration the fade loop is never entered: each song is silenced and its
// object destroyed.
void SoundManager::FadeOutAllSongs() {
  if (!musicParent) return;
  for (engine::Transform* child : musicParent->children())
    if (auto* source = child->gameObject()->GetComponent<engine::AudioSource>())
      StartSongRoutine(FadeOut(source, 0, 0, true));
}

void SoundManager::StopAllSongs() {
  if (!musicParent) return;
  for (engine::Transform* child : musicParent->children()) engine::Destroy(child->gameObject());
}

void SoundManager::PlayOrContinueSong(std::shared_ptr<engine::AudioClip> clip) {
  if (!clip) return;
  const std::string name = clip->name();
  CrossFadeTo(name, std::move(clip));
}

void SoundManager::PlayOrContinueSong(const std::string& name) { CrossFadeTo(name, nullptr); }

// Every song under the parent gets a new fade: up if its clip has the wanted name, down and
// destroyed otherwise. A song that was fading out is thus picked up from its current volume
// instead of starting again.
void SoundManager::CrossFadeTo(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
  StopSongRoutines();
  bool matched = false;
  for (engine::AudioSource* source : SongSources()) {
    if (source->clip && source->clip->name() == name) {
      StartSongRoutine(FadeIn(source, 4, 2.5f));
      matched = true;
    } else {
      StartSongRoutine(FadeOut(source, 3, 0, true));
    }
  }
  if (matched) return;
  // A caller's own clip is used as it is; only a request by name needs the music list.
  if (!clip) clip = FindSong(name);
  if (!clip) return;
  engine::AudioSource* source = CreateSongSource();
  if (!source) return;
  source->clip = clip;
  // FadeIn starts from the source's current volume, so it must be 0 here. The new song plays
  // unheard for 1.5 seconds and is at full volume at about 5.5, while the old ones are gone after
  // about 3.
  source->SetVolume(0);
  source->Play();
  StartSongRoutine(FadeIn(source, 4, 1.5f));
}

// Pending fades and an earlier delayed song are dropped, but songs already sounding play on unless
// the caller silences them.
void SoundManager::PlaySongSudden(const std::string& name, float delay) {
  StopSongRoutines();
  StartSongRoutine(PlaySongSudden2(name, delay, true));
}

std::shared_ptr<engine::AudioClip> SoundManager::FindSong(const std::string& name) {
  auto clip = FindClip(musicClips, name);
  if (!clip) NotFound(name);
  return clip;
}

// Null when the prefab, the parent or an audio source in the new object is missing; the callers
// then give up quietly.
engine::AudioSource* SoundManager::CreateSongSource() {
  if (!musicPrefab || !musicParent) return nullptr;
  engine::GameObject* song =
      engine::Instantiate(*musicPrefab, engine::Vec3{0, 0, 0}, 0.0f, musicParent.Get());
  return song ? song->GetComponentInChildren<engine::AudioSource>() : nullptr;
}

// Also hits songs in the middle of a fade, whose routine sets its own volume again on the next
// frame. Muted sources stay muted.
void SoundManager::ChangeAllVolume() {
  for (engine::AudioSource* source : SongSources()) source->SetVolume(musicVolume);
  if (sfxAudioSource) sfxAudioSource->SetVolume(sfxVolume);
  if (pitchedAudioSource) pitchedAudioSource->SetVolume(sfxVolume);
}

// The name is taken by value because the routine outlives the call, and a reference could dangle
// after the wait.
engine::Routine SoundManager::DelayThenPlay(std::string name, float delay) {
  co_await engine::WaitSeconds{delay};
  PlaySFX(name);
}

// The fades and the sudden song may run on a caller's object, which can outlive the service:
// each checks after every wait that both the service and its source are still there.
engine::Routine SoundManager::FadeIn(engine::Ref<engine::AudioSource> source, float totalTime,
                                     float delay) {
  engine::Ref<SoundManager> self = this;
  co_await engine::WaitSeconds{delay};
  if (!self || !source) co_return;
  // Read after the delay, so the fade begins at the volume the source has by then.
  const float start = source->volume();
  source->mute = false;
  float t = 0;
  while (t < totalTime) {
    t += engine::Time::deltaTime();
    // musicVolume is read on each frame, so a change of the setting is followed during the fade.
    // From 0 to 0.8 over 4 seconds, the volume after 1 second is 0.2.
    source->SetVolume(start + (musicVolume - start) * std::clamp(t / totalTime, 0.0f, 1.0f));
    co_await engine::NextFrame{};
    if (!self || !source) co_return;
  }
  // Also the only volume step when totalTime is 0 and the loop is skipped.
  source->SetVolume(musicVolume);
}

engine::Routine SoundManager::FadeOut(engine::Ref<engine::AudioSource> source, float totalTime,
                                      float delay, bool destroy) {
  engine::Ref<SoundManager> self = this;
  co_await engine::WaitSeconds{delay};
  if (!self || !source) co_return;
  // A source louder than the music setting drops to it at once. From 0.6 over 3 seconds, 0.4 is
  // left after the first second.
  const float start = std::min(musicVolume, source->volume());
  source->SetVolume(start);
  float t = 0;
  while (t < totalTime) {
    t += engine::Time::deltaTime();
    source->SetVolume(start * (1 - std::clamp(t / totalTime, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
    if (!self || !source) co_return;
  }
  // The source is silenced and muted even when it is kept, so a fade without `destroy` leaves a
  // song that FadeIn can revive.
  source->SetVolume(0);
  source->mute = true;
  if (destroy) engine::Destroy(source->gameObject());
}

engine::Routine SoundManager::PlaySongSudden2(std::string name, float delay, bool loop) {
  engine::Ref<SoundManager> self = this;
  co_await engine::WaitSeconds{delay};
  if (!self) co_return;
  // The clip is looked up and the source created after the delay, so stopping the routine earlier
  // leaves nothing behind.
  auto clip = FindSong(name);
  if (!clip) co_return;
  engine::AudioSource* source = CreateSongSource();
  if (!source) co_return;
  source->mute = false;
  source->clip = clip;
  // Starts at the full music volume with no fade.
  source->SetVolume(musicVolume);
  source->loop = loop;
  source->Play();
}

// The effect clock and the list of playing clips are left out, as they only describe sounds in
// progress.
void SoundManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "sfxAudioSource", sfxAudioSource);
  engine::Field(v, "pitchedAudioSource", pitchedAudioSource);
  engine::Field(v, "musicParent", musicParent);
  engine::Field(v, "musicPrefab", musicPrefab);
  engine::Field(v, "audioClips", audioClips);
  engine::Field(v, "musicClips", musicClips);
  engine::Field(v, "sfxVolume", sfxVolume);
  engine::Field(v, "musicVolume", musicVolume);
}

}  // namespace game
