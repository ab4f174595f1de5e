// The interface between audio sources and whatever makes them heard.
#pragma once

#include <memory>

namespace engine {

class AudioClip;

/// Owned by the AudioSystem. Sources keep their own clocks (so what is playing, and for how long,
/// is the same on every back end); a back end only makes voices heard. Voice ids are never 0;
/// 0 means "nothing sounds", which every call accepts.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// "null" or "mixer".
  virtual const char* name() const = 0;
  /// Starts `clip` at `offset` seconds into it, heard at `pitch` (2 sounds an octave higher and
  /// ends in half the time; near 0 nothing is heard) and at `volume` (0 to 1). A looping voice
  /// goes round the whole clip after the first pass. Returns the voice, or 0.
  virtual int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float pitch,
                    double offset) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

}  // namespace engine
