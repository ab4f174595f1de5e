// The framework settings record service: sound, music and vibration switches and activity.
#pragma once

#include <cstdint>

namespace game {

/// What the program asks of the settings record, reached through the service core. Each setter
/// writes the record back to its file and then hands the switch to audio or vibration; a save
/// that fails is logged and the switch still applies for this launch.
class IExtraData {
 public:
  virtual ~IExtraData() = default;
  virtual bool CanSound() const = 0;
  virtual bool CanMusic() const = 0;
  virtual bool CanVibration() const = 0;
  /// True only during the launch that created the record.
  virtual bool FirstPlay() const = 0;
  virtual int64_t FirstTimeStamp() const = 0;
  virtual int64_t LastTimeStamp() const = 0;
  virtual int32_t ActiveDay() const = 0;
  virtual int32_t OnlineTime() const = 0;
  /// Notes activity now (the network-time service's local stamp; the argument is not used):
  /// a later calendar day than the last counts one more active day and clears the online
  /// seconds; then the online seconds count up once a second, saved every fifth second.
  virtual void RecordTime(int64_t time) = 0;
  virtual void SetSound(bool on) = 0;
  virtual void SetMusic(bool on) = 0;
  virtual void SetVibration(bool on) = 0;
  virtual void SwitchSound() = 0;
  virtual void SwitchMusic() = 0;
  virtual void SwitchVibration() = 0;
};

}  // namespace game
