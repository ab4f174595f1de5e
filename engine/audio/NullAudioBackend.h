// The silent audio back end of tests and headless runs.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Makes nothing heard: sources still keep their state and clocks, so a clip "plays" for its
/// length and then stops, exactly as it would with a device.
class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  int Start(const std::shared_ptr<AudioClip>&, bool, float, float, double) override { return 0; }
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
};

}  // namespace engine
