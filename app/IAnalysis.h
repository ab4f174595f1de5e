// The analytics service: the game's moments as analytics events.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// What the game asks of the analytics service, reached through the service core. The chosen
/// character and the run variant are read from the run settings when an event needs them; a
/// floor is the run director's current floor, which the caller passes. Main thread.
class IAnalysis {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  virtual ~IAnalysis() = default;
  virtual void SetModeType(int32_t modeType) = 0;
  /// Reports the launch with the number of launches counted so far ("login_twice" at the second).
  virtual void ApplicationStart(int count) = 0;
  /// A run starts: "level_start" with the character and the run variant.
  virtual void LevelStart() = 0;
  /// The floor `level` (the run director's current floor) was completed:
  /// "{1 for Purse, else 2}RolePass_Floor{level}".
  virtual void CompletedLevel(int level) = 0;
  virtual void NextLevel(int level) = 0;
  virtual void LevelGiveUp(int levelID, int modeType, int seconds, int playerLevel) = 0;
  virtual void LevelRevive(int levelID, const std::string& characterName, int runType, int seconds,
                           bool index) = 0;
  /// The run ended lost / won on the floor `levelID` (the run director's current floor).
  virtual void LevelFail(int levelID, const std::string& characterName, int runType, int seconds,
                         int playerLevel, int score) = 0;
  virtual void LevelSuccess(int levelID, const std::string& characterName, int runType, int seconds,
                            int playerLevel, int score) = 0;
  /// A rewarded ad shown (type 0) or its reward received (any other type).
  virtual void RewardADEvent(const std::string& placeID, bool ready, int type, bool useCoupon) = 0;
  /// An interstitial ad shown.
  virtual void InterstitialADEvent(const std::string& placeID, bool ready) = 0;
  /// Sends the named tutorial event once per installation (a stored "TUTORIAL_" + name flag
  /// remembers that it was sent).
  virtual void TutorialEvent(const std::string& placeID) = 0;
  /// A design event named `placeID`.
  virtual void CustomEvent(const std::string& placeID) = 0;
  /// A diamond gain (type 1) or spend (type 2) of `delta`, with the balance held when sent.
  virtual void DiamondEvent(int delta, int totalAmount, int type, const std::string& msg) = 0;
  /// A design event with the caller's fields.
  virtual void DebugEvent(const std::string& eventName, const Fields& fields) = 0;
  /// The record of a finished run, sent to the publisher's event log as "run_record".
  virtual void RunRecordEvent(const Fields& record) = 0;
};

}  // namespace game
