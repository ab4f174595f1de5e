// The engine system behind audio: the back end, the clocks of playing sources and clip loading.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

/// One per Engine. The back end is "null" (silent, the default for tests and headless runs) unless
/// the engine runs the window back end or OpenDevice is called, which switch to SDL2_mixer; a
/// device that can't be opened leaves the null back end in place with a warning. Every frame, in
/// the Animate phase, the clocks of playing sources move on by the unscaled frame time.
class AudioSystem final : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;

  /// The running engine's audio system, or null when no engine runs.
  static AudioSystem* Find();

  /// Switches to SDL2_mixer; true when the device is open (already or now). Voices already
  /// playing keep their clocks but stay silent.
  bool OpenDevice();
  /// "null" or "mixer".
  const char* backendName() const;
  AudioBackend& backend() { return *backend_; }

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  /// The clip content/sounds/NAME, where NAME may name a subfolder and may leave out the extension
  /// (tried: .wav, .ogg, .mp3). Loaded once and kept; null with a logged warning (once per name)
  /// when there is no such sound or it can't be read.
  std::shared_ptr<AudioClip> LoadClip(const std::string& name);

  void Animate() override;

 private:
  friend class AudioSource;
  void Track(AudioSource* source);

  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1;
  std::vector<Ref<AudioSource>> playing_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>>
      clips_;  // by name asked; null: missing
};

}  // namespace engine
