// The framework's haptics service.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// What the program asks of the vibration service, reached through the service core. While
/// vibration is switched off every vibration does nothing; HasVibrator and Cancel still work.
class IVibration {
 public:
  virtual ~IVibration() = default;
  /// The device's default vibration.
  virtual void Vibrate() = 0;
  /// A one-shot of 50 ms.
  virtual void VibratePop() = 0;
  /// A one-shot of 100 ms.
  virtual void VibratePeek() = 0;
  /// The pattern 0, 50, 50, 50 ms, once.
  virtual void VibrateNope() = 0;
  virtual void Vibrate(int64_t milliseconds) = 0;
  /// Alternating wait and vibrate times in milliseconds, starting with a wait; `repeat` is the
  /// index to repeat from, -1 for none.
  virtual void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) = 0;
  virtual bool HasVibrator() = 0;
  /// Switches vibration off (true) or on (false), as the player's haptics setting says.
  virtual void SetMute(bool mute) = 0;
  /// Stops any vibration under way, whether vibration is switched on or not.
  virtual void Cancel() = 0;
};

}  // namespace game
