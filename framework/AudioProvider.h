// Joins the audio service to the service core.
#pragma once

#include "framework/AudioManager.h"
#include "framework/ManagerProvider.h"

namespace game {

/// Registers AudioManager as "Corvex.AudioManager" under IAudio and IAudioInternal.
class AudioProvider final : public ManagerProvider<IAudio, IAudioInternal, AudioManager> {
 public:
  std::string ServiceName() const override;
};

}  // namespace game
