// The framework settings record service: sound, music and vibration switches and activity.
#pragma once

namespace game {

/// What the program asks of the settings record, reached through the service core.
/// TODO(settings record): CanSound, CanMusic, CanVibration, FirstPlay, the time stamps and
/// counters, RecordTime, the setters and the switches arrive with the service's own work.
class IExtraData {
 public:
  virtual ~IExtraData() = default;
};

}  // namespace game
