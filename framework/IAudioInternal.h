// The audio service's side for the service core and the framework settings record.
#pragma once

#include "engine/core/Task.h"
#include "engine/service/ServiceProvider.h"

namespace game {

/// Start and quit, called by AudioProvider, and the saved switches, set by the settings record.
class IAudioInternal {
 public:
  virtual ~IAudioInternal() = default;
  virtual engine::Task<engine::StepResult> Start() = 0;
  virtual void Quit() = 0;
  /// Sets whether sound effects are muted. The volume is accepted for the settings record's
  /// sake and not used; effects already playing are not touched.
  virtual void SetSound(bool mute, float volume) = 0;
  /// As SetSound, for music.
  virtual void SetMusic(bool mute, float volume) = 0;
};

}  // namespace game
