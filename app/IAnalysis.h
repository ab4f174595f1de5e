// The analytics service: design events of the publisher layer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/NotAvailable.h"

namespace game {

/// What the game asks of the analytics service, reached through the service core.
class IAnalysis {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  virtual ~IAnalysis() = default;
  /// Sends the named tutorial event once per installation (a stored "TUTORIAL_" + name flag
  /// remembers that it was sent).
  virtual void TutorialEvent(const std::string& placeID) = 0;
  /// Reports the launch with the number of launches counted so far ("login_twice" at the second).
  virtual void ApplicationStart(int count) {
    (void)count;
    LogNotAvailable("the launch report");
  }
  /// Reports that the floor numbered `floor` (counted from the run's start) was completed.
  /// TODO(analytics): pure once the run's character and floor reach the analytics service.
  virtual void CompletedLevel(int floor) {
    (void)floor;
    LogNotAvailable("the completed-floor report");
  }
  /// A design event named `placeID`.
  virtual void CustomEvent(const std::string& placeID) {
    (void)placeID;
    LogNotAvailable("the custom event");
  }
  /// A diamond gain (type 1) or spend (type 2) of `delta`, with the balance held when sent.
  virtual void DiamondEvent(int delta, int totalAmount, int type, const std::string& msg) {
    (void)delta, (void)totalAmount, (void)type, (void)msg;
    LogNotAvailable("the diamond event");
  }
  /// A design event with the caller's fields.
  virtual void DebugEvent(const std::string& eventName, const Fields& fields) {
    (void)eventName, (void)fields;
    LogNotAvailable("the debug event");
  }
  /// A rewarded ad shown (type 0) or its reward received (any other type).
  virtual void RewardADEvent(const std::string& placeID, bool ready, int type, bool useCoupon) {
    (void)placeID, (void)ready, (void)type, (void)useCoupon;
    LogNotAvailable("the rewarded-ad event");
  }
  /// An interstitial ad shown.
  virtual void InterstitialADEvent(const std::string& placeID, bool ready) {
    (void)placeID, (void)ready;
    LogNotAvailable("the interstitial-ad event");
  }
};

}  // namespace game
