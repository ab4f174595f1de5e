// The heartbeat: a "heartbeat" event at growing gaps while the app runs.
#pragma once

namespace game {

/// Queues "heartbeat" with the game time passed, first at the end of the SDK's start-up chain,
/// then after 10, 20, 40, 80, 160 seconds and every 300 seconds from then on (game clock). One
/// per running engine; main thread.
class ZellSDKHeartbeat {
 public:
  static constexpr const char* HEARTBEAT = "heartbeat";
  static constexpr int interval = 10;
  static constexpr int maxInterval = 300;

  static ZellSDKHeartbeat& Instance();

  /// Sends the first heartbeat at once and schedules the rest. Called once.
  void StartToSend();
  /// Queues one heartbeat and schedules the next one after the doubled gap.
  void SendHeartbeat();
  int nextInterval() const { return nextInterval_; }

 private:
  int nextInterval_ = interval;
};

}  // namespace game
