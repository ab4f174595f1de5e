// The analytics service: design events of the publisher layer.
#pragma once

#include <string>

#include "app/NotAvailable.h"

namespace game {

/// What the core game asks of the analytics service, reached through the service core.
class IAnalysis {
 public:
  virtual ~IAnalysis() = default;
  /// Sends the named tutorial event once per installation (a stored "TUTORIAL_" + name flag
  /// remembers that it was sent).
  virtual void TutorialEvent(const std::string& placeID) = 0;
  /// Reports the launch with the number of launches counted so far.
  /// TODO(analytics): pure once the analytics service is built.
  virtual void ApplicationStart(int count) {
    (void)count;
    LogNotAvailable("the launch report");
  }
  /// Reports that the floor numbered `floor` (counted from the run's start) was completed.
  /// TODO(analytics): pure once the analytics service is built.
  virtual void CompletedLevel(int floor) {
    (void)floor;
    LogNotAvailable("the completed-floor report");
  }
};

}  // namespace game
