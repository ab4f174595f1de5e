// An analytics service for tests: keeps the tutorial steps and diamond events it is sent.
#pragma once

#include <string>
#include <vector>

#include "tests/support/NullAnalysis.h"

namespace testing_support {

/// Bound as game::IAnalysis in a test's service core. Each TutorialEvent's place and each
/// DiamondEvent (as "delta total type message") is kept, in order; the other events are
/// dropped.
class FakeAnalysis : public NullAnalysis {
 public:
  std::vector<std::string> tutorialEvents;
  std::vector<std::string> diamondEvents;

  void TutorialEvent(const std::string& placeID) override { tutorialEvents.push_back(placeID); }
  void DiamondEvent(int delta, int totalAmount, int type, const std::string& msg) override {
    diamondEvents.push_back(std::to_string(delta) + " " + std::to_string(totalAmount) + " " +
                            std::to_string(type) + " " + msg);
  }
};

}  // namespace testing_support
