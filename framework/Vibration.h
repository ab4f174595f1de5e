// The bridge to the device's vibrator.
#pragma once

namespace game {

/// Static access to the phone's vibrator. This build runs on desktops only, where there is no
/// vibrator: Init just marks the bridge ready (until the Engine is destroyed) and Cancel has
/// nothing to stop.
/// TODO(vibration): the one-shot and pattern vibrations, HasVibrator and AndroidVersion arrive
/// with the vibration service's own work.
class Vibration {
 public:
  /// Readies the bridge once; later calls do nothing.
  static void Init();
  static bool initialized();
  /// Stops any vibration under way.
  static void Cancel();
};

}  // namespace game
