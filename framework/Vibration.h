// The bridge to the device's vibrator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Static access to the phone's vibrator. This build runs on desktops, where there is no
/// vibrator: every call does nothing, HasVibrator is false and AndroidVersion 0. A Device put in
/// with UseDevice stands for a phone: it says which platform it is and records each call the
/// bridge would make to the phone's classes, in the order made. Init readies the bridge once
/// (until the Engine is destroyed); the vibrations rely on it having run (the service's start).
class Vibration {
 public:
  /// A phone as the bridge sees it; the recording stand-in for the engine's Android bridge.
  struct Device {
    bool mobile = true;
    bool android = true;
    /// The operating-system description, as "Android OS 13 / API-33 (...)".
    std::string osDescription;
    bool hasVibrator = true;
    /// Each call, as "vibrate(createOneShot(30, -1))", "vibrate(30)",
    /// "vibrate(createWaveform([0, 50], -1))", "vibrate([0, 50], -1)", "cancel()",
    /// "Handheld.Vibrate()", "getSystemService(vibrator)".
    std::vector<std::string> calls;
  };

  /// Null goes back to the desktop. The device must outlive its use; tests own it.
  static void UseDevice(Device* device);

  static void Init();
  static bool initialized();
  /// The device's default vibration.
  static void Vibrate();
  static void VibratePop();
  static void VibratePeek();
  static void VibrateNope();
  static void Vibrate(int64_t milliseconds);
  static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
  /// Stops any vibration under way.
  static void Cancel();
  static bool HasVibrator();
  /// The API level on Android (the two characters after the first "API-" of the system's
  /// description); 0 elsewhere or when they are not a number.
  static int AndroidVersion();
  /// The same reading of a description text.
  static int ParseApiLevel(const std::string& osDescription);
};

}  // namespace game
