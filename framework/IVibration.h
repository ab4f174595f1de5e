// The framework's haptics service.
#pragma once

namespace game {

/// What the program asks of the vibration service, reached through the service core.
/// TODO(vibration): the Vibrate forms, VibratePop, VibratePeek, VibrateNope and HasVibrator
/// arrive with the service's own work.
class IVibration {
 public:
  virtual ~IVibration() = default;
  /// Switches vibration off (true) or on (false), as the player's haptics setting says.
  virtual void SetMute(bool mute) = 0;
  /// Stops any vibration under way, whether vibration is switched on or not.
  virtual void Cancel() = 0;
};

}  // namespace game
