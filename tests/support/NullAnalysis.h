// An analytics service for tests that sends nothing: fakes override what they record.
#pragma once

#include <string>

#include "app/IAnalysis.h"

namespace testing_support {

// Gives the analytics calls empty bodies, so a derived fake such as FakeAnalysis overrides just
// the events it keeps; a pure virtual added to game::IAnalysis needs a body here too, or those
// fakes become abstract and can't be created.
class NullAnalysis : public game::IAnalysis {
 public:
  void SetModeType(int32_t) override {}
  void ApplicationStart(int) override {}
  void LevelStart() override {}
  void CompletedLevel(int) override {}
  void NextLevel(int) override {}
  void LevelGiveUp(int, int, int, int) override {}
  void LevelRevive(int, const std::string&, int, int, bool) override {}
  void LevelFail(int, const std::string&, int, int, int, int) override {}
  void LevelSuccess(int, const std::string&, int, int, int, int) override {}
  void RewardADEvent(const std::string&, bool, int, bool) override {}
  void InterstitialADEvent(const std::string&, bool) override {}
  void TutorialEvent(const std::string&) override {}
  void CustomEvent(const std::string&) override {}
  // FakeAnalysis overrides this to keep one string per call: delta 5, total 20, type 1 and message
  // "x" give "5 20 1 x".
  void DiamondEvent(int, int, int, const std::string&) override {}
  void DebugEvent(const std::string&, const Fields&) override {}
  void RunRecordEvent(const Fields&) override {}
};

}  // namespace testing_support
