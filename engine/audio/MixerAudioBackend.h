// The audio back end that plays through SDL2_mixer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Opens the audio device for its lifetime (made by the AudioSystem for the window back end or on
/// request). Each voice gets a mixer channel of its own until it is stopped, so a channel is never
/// shared by two voices; clips are decoded on first play and the samples kept until the device
/// closes.
///
/// TODO(SDL2_mixer has no resampling per channel): pitch changes the source's clock only, not how
/// the sound is heard.
class MixerAudioBackend final : public AudioBackend {
 public:
  /// Opens the device; null with `error` set when it can't be opened. What the sound libraries
  /// print on the way is kept off standard error: `error` says what failed.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  const char* name() const override { return "mixer"; }
  int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  int FreeChannel();

  struct Decoded {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, Decoded> chunks_;
  std::vector<bool> channelBusy_;  // owned by a voice until Stop
  int deviceFrequency_ = 0;
  int deviceChannels_ = 0;
  int bytesPerSample_ = 2;
};

}  // namespace engine
