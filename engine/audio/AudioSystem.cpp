/*
 * Owns the back end, moves the clocks of playing sources on once a frame and finds clips by name.
 * It begins with the silent back end and swaps in the mixer only once that has opened, so there is
 * a back end to call at any time. Sources add themselves through Track; Animate calls Advance on
 * them and drops those with nothing left to play.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"

namespace engine {
namespace {
// After the tween and animator systems: an animation event that starts a sound in this frame
// is heard from this frame on.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(300, [] { return std::make_unique<AudioSystem>(); });
  return true;
}();
}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  if (Engine::Exists() && Engine::Get().options().backend == "window") OpenDevice();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::OpenDevice() {
  // Opening again would replace a working mixer and cut off its voices.
  if (std::string(backend_->name()) == "mixer") return true;
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  if (!mixer) {
    Log::Write(Log::Level::Warning, "sound is off: " + error, Log::Audience::User);
    return false;
  }
  backend_ = std::move(mixer);
  return true;
}

const char* AudioSystem::backendName() const { return backend_->name(); }

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  bool found = false;
  // The empty extension comes first, so a name that already has one is found as it stands.
  for (const char* ext : {"", ".wav", ".ogg", ".mp3"}) {
    std::string path = "sounds/" + name + ext;
    if (AssetDatabase::Current().FindFile(path).empty()) continue;
    found = true;
    clip = AssetDatabase::Load<AudioClip>(path);  // logs what is wrong with the file
    // The first file found decides: if it can't be read, the other extensions aren't tried.
    break;
  }
  if (!found) Log::Warn("sounds/" + name + ": no such sound (looked for .wav, .ogg and .mp3)");
  // Null is kept as well, so a missing sound is searched for and warned about once; a file added
  // later under that name isn't noticed.
  clips_[name] = clip;
  return clip;
}

void AudioSystem::Track(AudioSource* source) { playing_.push_back(source); }

void AudioSystem::Animate() {
  const double dt = Time::unscaledDeltaTime();
  // Sources that start playing during this pass are moved on from the next frame.
  size_t count = playing_.size();
  // Goes by index, since a Track during the pass could move the vector's storage.
  for (size_t i = 0; i < count; ++i) {
    AudioSource* s = playing_[i].Get();
    if (!s) continue;
    if (!s->Advance(dt)) {
      // Cleared so that the next Play or PlayOneShot lists the source again.
      s->tracked_ = false;
      // Only blanked, as erasing here would shift the entries still to come; the sweep after the
      // loop removes it.
      playing_[i] = nullptr;
    }
  }
  std::erase_if(playing_, [](const Ref<AudioSource>& r) { return r.IsNull(); });
}

}  // namespace engine
