#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 32;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  // Without a sound card the sound libraries list every device they tried on standard error;
  // the caller says in one line that sound is off.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("can't start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // codecs that fail to load only limit what decodes
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
    error = std::string("can't open the audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  Uint16 format = 0;
  Mix_QuerySpec(&b->deviceFrequency_, &format, &b->deviceChannels_);
  b->bytesPerSample_ = std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
  b->channelBusy_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), false);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, d] : chunks_) Mix_FreeChunk(d.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // The clip died and another one took its address.
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (clip->bytes_.empty()) return nullptr;  // made in code: nothing to decode
  SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes_.data(), int(clip->bytes_.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Warn("Can't decode sound " + clip->path() + ": " + Mix_GetError());
    return nullptr;
  }
  if (clip->length() <= 0 && deviceFrequency_ > 0 && deviceChannels_ > 0) {
    double frames = double(chunk->alen) / (double(bytesPerSample_) * deviceChannels_);
    clip->SetDecodedFormat(float(frames / deviceFrequency_), deviceFrequency_, deviceChannels_);
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int MixerAudioBackend::FreeChannel() {
  for (size_t i = 0; i < channelBusy_.size(); ++i)
    if (!channelBusy_[i]) return int(i);
  int grown = Mix_AllocateChannels(int(channelBusy_.size() * 2));
  size_t old = channelBusy_.size();
  channelBusy_.resize(size_t(grown), false);
  return size_t(grown) > old ? int(old) : -1;
}

int MixerAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (!clip) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = FreeChannel();
  if (channel < 0) return 0;
  Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warn("Can't play sound " + clip->path() + ": " + Mix_GetError());
    return 0;
  }
  channelBusy_[size_t(channel)] = true;
  return channel + 1;
}

void MixerAudioBackend::Stop(int voice) {
  if (voice <= 0 || size_t(voice) > channelBusy_.size()) return;
  Mix_HaltChannel(voice - 1);
  channelBusy_[size_t(voice - 1)] = false;
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
  if (voice <= 0 || size_t(voice) > channelBusy_.size()) return;
  if (paused)
    Mix_Pause(voice - 1);
  else
    Mix_Resume(voice - 1);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (voice <= 0 || size_t(voice) > channelBusy_.size()) return;
  Mix_Volume(voice - 1, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace engine
