// The daily sign-in service: one reward per day.
#pragma once

namespace game {

/// What the app service asks of the daily sign-in service, reached through the service core.
class IDaily {
 public:
  virtual ~IDaily() = default;
  /// Whether today's reward can still be collected.
  virtual bool TodayCanCollect() = 0;
};

}  // namespace game
