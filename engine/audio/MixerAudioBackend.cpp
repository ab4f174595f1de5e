/*
 * Makes voices heard through SDL2_mixer, one mixer channel for each, with the channel number plus
 * 1 as the voice id so that 0 can mean none. Start decodes a clip once into a chunk that its
 * voices share; a voice with an offset or another pitch gets a chunk of its own, held by its
 * channel. A channel stays busy until Stop, even after its sound has run out, so whoever starts a
 * voice must also stop it. The mixer reads samples on the audio thread, so a channel is halted
 * before its own samples are released.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"

namespace engine {
namespace {
// Voices that fit before FreeChannel has to ask for more.
constexpr int kInitialChannels = 32;
// Pitches this close to 1 play the decoded samples as they are.
constexpr float kPitchTolerance = 1e-4f;
}  // namespace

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
  // The device may have opened with other values than those asked for. Decoded chunks are in its
  // format, so the arithmetic on samples uses what it reports.
  Mix_QuerySpec(&b->deviceFrequency_, &b->deviceFormat_, &b->deviceChannels_);
  b->bytesPerSample_ = std::max(1, int(SDL_AUDIO_BITSIZE(b->deviceFormat_)) / 8);
  // An index into channels_ is the mixer's channel number, so the two must stay the same size.
  b->channels_.resize(size_t(Mix_AllocateChannels(kInitialChannels)));
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  // The order matters: the capture callback and the channels stop first, so the audio thread no
  // longer uses this object or its samples when they are freed. Chunks go while the mixer is still
  // open, and SDL's audio is shut down last.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (size_t i = 0; i < channels_.size(); ++i) ReleaseOwnChunk(int(i));
  for (auto& [clip, d] : chunks_) Mix_FreeChunk(d.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Entries are found by the clip's address and hold it weakly, so the cache doesn't keep clips
// alive.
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
  // The 1 makes the mixer close the stream, on failure too. The chunk gets samples of its own, so
  // the clip's bytes are read only during this call.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Warn("Can't decode sound " + clip->path() + ": " + Mix_GetError());
    return nullptr;
  }
  // Fills in a length the header didn't give, as with MP3: 352800 bytes at 2 bytes and 2 channels
  // are 88200 frames, or 2 s at 44100 Hz.
  if (clip->length() <= 0 && deviceFrequency_ > 0 && deviceChannels_ > 0) {
    double frames = double(chunk->alen) / (double(bytesPerSample_) * deviceChannels_);
    clip->SetDecodedFormat(float(frames / deviceFrequency_), deviceFrequency_, deviceChannels_);
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

// Goes by the busy flag and not by what still sounds: if a voice that ran out lost its channel,
// its source's later Stop would cut off the next voice there.
int MixerAudioBackend::FreeChannel() {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].busy) return int(i);
  // Doubles the channels, so a full set of 32 becomes 64 and channel 32 is returned. When the
  // mixer grants no more, the result is -1 and Start gives up.
  int grown = Mix_AllocateChannels(int(channels_.size() * 2));
  size_t old = channels_.size();
  channels_.resize(size_t(grown));
  return size_t(grown) > old ? int(old) : -1;
}

// Copies the decoded samples for one voice, cut and resampled as needed, and leaves them with
// `channel`, which must not be playing. Null means there is nothing to play.
Mix_Chunk* MixerAudioBackend::OwnChunk(int channel, const Mix_Chunk& decoded, bool loop,
                                       float pitch, double offset) {
  const size_t frameBytes = size_t(bytesPerSample_) * size_t(std::max(1, deviceChannels_));
  const size_t frames = decoded.alen / frameBytes;
  // Cuts at whole frames, since a cut inside one would mix up the channels. At 44100 Hz with
  // 4-byte frames, 0.5 s is frame 22050, or byte 88200.
  const size_t start =
      std::min(frames, size_t(std::llround(std::max(0.0, offset) * deviceFrequency_)));
  if (start >= frames) return nullptr;  // sought to the end: nothing is left to hear
  const uint8_t* from = decoded.abuf;
  const size_t cut = start * frameBytes;
  const size_t all = frames * frameBytes;

  // A looping voice hears the clip from the offset round to it again: the rotated clip, looped.
  std::vector<uint8_t> samples(from + cut, from + all);
  // With frames ABCDE and an offset of 2 frames, a loop gets CDEAB and a single pass CDE.
  if (loop) samples.insert(samples.end(), from, from + cut);

  if (std::abs(pitch - 1) > kPitchTolerance) {
    // Read as if recorded at frequency × pitch, so it plays faster (and higher) at the device's.
    const int sourceRate = int(std::lround(double(deviceFrequency_) * pitch));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(deviceFormat_, Uint8(deviceChannels_), sourceRate, deviceFormat_,
                           Uint8(deviceChannels_), deviceFrequency_);
    if (!stream) {
      Log::Warn(std::string("Can't change the pitch of a sound: ") + SDL_GetError());
      return nullptr;
    }
    std::vector<uint8_t> resampled;
    // The flush brings out the tail that the stream holds back while it waits for more input;
    // without it the end of the sound would be missing.
    if (SDL_AudioStreamPut(stream, samples.data(), int(samples.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
      resampled.resize(size_t(std::max(0, SDL_AudioStreamAvailable(stream))));
      const int got = SDL_AudioStreamGet(stream, resampled.data(), int(resampled.size()));
      // Drops an incomplete last frame. If a step fails, the result stays empty and the check
      // below returns null.
      resampled.resize(size_t(std::max(0, got)) / frameBytes * frameBytes);
    }
    SDL_FreeAudioStream(stream);
    samples = std::move(resampled);
  }
  if (samples.empty()) return nullptr;

  Channel& c = channels_[size_t(channel)];
  // The samples must be in their final place before the chunk is made, as it keeps a pointer to
  // them. They must then stay untouched until the channel is halted.
  c.ownSamples = std::move(samples);
  // QuickLoad leaves the samples to us: freeing the chunk frees only its record.
  c.ownChunk = Mix_QuickLoad_RAW(c.ownSamples.data(), Uint32(c.ownSamples.size()));
  return c.ownChunk;
}

// Call it only when the channel doesn't play. A voice on a shared chunk has nothing here to free,
// and the shared one stays in chunks_.
void MixerAudioBackend::ReleaseOwnChunk(int channel) {
  Channel& c = channels_[size_t(channel)];
  if (c.ownChunk) Mix_FreeChunk(c.ownChunk);
  c.ownChunk = nullptr;
  c.ownSamples = {};
}

int MixerAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                             float pitch, double offset) {
  // Pitch 0 ends here with no voice, before it could become a sample rate of 0 for the resampler.
  if (!clip || pitch * float(deviceFrequency_) < 1) return 0;
  Mix_Chunk* decoded = ChunkFor(clip);
  if (!decoded) return 0;
  // This only finds a channel; it is marked busy after playing has begun, so the early returns
  // below leave it free.
  int channel = FreeChannel();
  if (channel < 0) return 0;
  Mix_Chunk* chunk = decoded;
  // A voice from the start at normal pitch plays the shared chunk and needs no copy.
  if (offset > 0 || std::abs(pitch - 1) > kPitchTolerance) {
    chunk = OwnChunk(channel, *decoded, loop, pitch, offset);
    if (!chunk) return 0;
  }
  // Set before playing, because the channel still has its last voice's volume. Adding 0.5 rounds
  // to the nearest step: 0.3 of 128 is 38.4, which gives 38.
  Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  // For the mixer -1 means repeat without end, and 0 means no repeat after the first pass.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warn("Can't play sound " + clip->path() + ": " + Mix_GetError());
    ReleaseOwnChunk(channel);
    return 0;
  }
  channels_[size_t(channel)].busy = true;
  return channel + 1;
}

void MixerAudioBackend::Stop(int voice) {
  if (voice <= 0 || size_t(voice) > channels_.size()) return;
  Mix_HaltChannel(voice - 1);  // the device no longer reads the voice's samples
  ReleaseOwnChunk(voice - 1);
  channels_[size_t(voice - 1)].busy = false;
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
  if (voice <= 0 || size_t(voice) > channels_.size()) return;
  if (paused)
    Mix_Pause(voice - 1);
  else
    Mix_Resume(voice - 1);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (voice <= 0 || size_t(voice) > channels_.size()) return;
  Mix_Volume(voice - 1, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

// The mixer calls this on the audio thread with each finished buffer, so the lock guards the
// capture against StartCapture and TakeCapture on other threads.
void MixerAudioBackend::PostMix(void* self, uint8_t* stream, int length) {
  auto* b = static_cast<MixerAudioBackend*>(self);
  std::lock_guard lock(b->captureMutex_);
  if (b->capturing_) b->captured_.insert(b->captured_.end(), stream, stream + length);
}

void MixerAudioBackend::StartCapture() {
  {
    std::lock_guard lock(captureMutex_);
    captured_.clear();
    capturing_ = true;
  }
  // Called with our lock released: the mixer takes its audio lock here, and PostMix runs under
  // that lock while waiting for ours, so holding both could deadlock.
  Mix_SetPostMix(&MixerAudioBackend::PostMix, this);
}

// Capturing goes on with an empty buffer, so each call returns what was mixed since the one
// before.
std::vector<uint8_t> MixerAudioBackend::TakeCapture() {
  std::lock_guard lock(captureMutex_);
  return std::exchange(captured_, {});
}

}  // namespace engine
