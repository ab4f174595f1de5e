// The audio back end that plays through SDL2_mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Opens the audio device for its lifetime (made by the AudioSystem for the window back end or on
/// request). Each voice gets a mixer channel of its own until it is stopped, so a channel is never
/// shared by two voices; clips are decoded on first play and the samples kept until the device
/// closes. A voice that starts into its clip or at another pitch plays samples of its own, cut
/// from the decoded clip and resampled through an SDL audio stream, which it frees when stopped.
class MixerAudioBackend final : public AudioBackend {
 public:
  /// Opens the device; null with `error` set when it can't be opened. What the sound libraries
  /// print on the way is kept off standard error: `error` says what failed.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  const char* name() const override { return "mixer"; }
  int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float pitch,
            double offset) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;

  /// The device's sample rate, channel count and SDL sample format.
  int deviceFrequency() const { return deviceFrequency_; }
  int deviceChannels() const { return deviceChannels_; }
  uint16_t deviceFormat() const { return deviceFormat_; }
  /// From now on, keeps a copy of everything the device is sent (in its format), for looking at
  /// what is heard. Calling it again drops what was kept.
  void StartCapture();
  /// What the device was sent since StartCapture or the last take; capturing goes on.
  std::vector<uint8_t> TakeCapture();

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  int FreeChannel();
  // Samples of `decoded` from `offset` seconds on (looping: round to the offset again) at `pitch`,
  // in a chunk of the channel's own; null when nothing is left to hear.
  Mix_Chunk* OwnChunk(int channel, const Mix_Chunk& decoded, bool loop, float pitch, double offset);
  void ReleaseOwnChunk(int channel);
  static void PostMix(void* self, uint8_t* stream, int length);

  struct Decoded {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    bool busy = false;                // owned by a voice until Stop
    Mix_Chunk* ownChunk = nullptr;    // the voice's own samples, when it has them
    std::vector<uint8_t> ownSamples;  // what ownChunk plays
  };
  std::unordered_map<const AudioClip*, Decoded> chunks_;
  std::vector<Channel> channels_;
  int deviceFrequency_ = 0;
  int deviceChannels_ = 0;
  uint16_t deviceFormat_ = 0;
  int bytesPerSample_ = 2;

  std::mutex captureMutex_;  // the device thread appends, the main thread takes
  bool capturing_ = false;
  std::vector<uint8_t> captured_;
};

}  // namespace engine
