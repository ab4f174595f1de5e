// The framework's haptics service: short vibrations, switched off by the haptics setting.
#pragma once

#include "framework/IVibration.h"
#include "framework/IVibrationInternal.h"

namespace game {

/// Vibrates through the Vibration bridge while vibration is allowed. Created allowed; the
/// settings record applies the saved switch at its start. Registered by VibrationProvider and
/// owned by the service core.
class VibrationManager final : public IVibration, public IVibrationInternal {
 public:
  void Vibrate() override;
  void VibratePop() override;
  void VibratePeek() override;
  void VibrateNope() override;
  void Vibrate(int64_t milliseconds) override;
  void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override;
  bool HasVibrator() override;
  void SetMute(bool mute) override { m_mute = !mute; }
  void Cancel() override;

  /// Vibration is allowed now.
  bool allowed() const { return m_mute; }

  /// Readies the bridge; reports no error.
  engine::Task<engine::StepResult> Start() override;
  /// Stops any vibration under way.
  void Quit() override;

 private:
  // True while vibration is allowed: the reverse of what the name says, kept from the service
  // this one follows.
  bool m_mute = true;
};

}  // namespace game
