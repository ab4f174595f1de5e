// The game service behind IAnalysis: the game's moments as analytics events.
#pragma once

#include <string>

#include "app/IAnalysis.h"
#include "app/IController.h"

namespace engine {
class Injector;
}

namespace game {

class IApp;

/// Game service 7 of the bootstrap: turns launches, runs and floors, tutorial steps, diamonds and
/// ads into events of the analytics SDK (sdk/ZellAnalyticsSdk); the character and run variant
/// come from the run settings (IRunSettings), 0 without them. The record of a finished run goes
/// to the publisher's event log (sdk/ZellData). Owned by the service core; main thread.
class AnalysisController final : public IAnalysis, public IController {
 public:
  static constexpr const char* kTutorialKeyPrefix = "TUTORIAL_";
  static constexpr const char* kApplicationId = "com.pocketdelve.game";
  static constexpr const char* kBuildVersion = "1.0.0";

  void Inject(engine::Injector& in);
  void Awake() override;
  engine::Task<void> Start() override;

  void SetModeType(int32_t modeType) override { (void)modeType; }
  void ApplicationStart(int count) override;
  void LevelStart() override;
  void CompletedLevel(int level) override;
  void NextLevel(int level) override { CompletedLevel(level); }
  void LevelGiveUp(int levelID, int modeType, int seconds, int playerLevel) override;
  void LevelRevive(int levelID, const std::string& characterName, int runType, int seconds,
                   bool index) override;
  void LevelFail(int levelID, const std::string& characterName, int runType, int seconds,
                 int playerLevel, int score) override;
  void LevelSuccess(int levelID, const std::string& characterName, int runType, int seconds,
                    int playerLevel, int score) override;
  void TutorialEvent(const std::string& placeID) override;
  void CustomEvent(const std::string& placeID) override;
  void DiamondEvent(int delta, int totalAmount, int type, const std::string& msg) override;
  void DebugEvent(const std::string& eventName, const Fields& fields) override;
  void RewardADEvent(const std::string& placeID, bool ready, int type, bool useCoupon) override;
  void InterstitialADEvent(const std::string& placeID, bool ready) override;
  void RunRecordEvent(const Fields& record) override;

 private:
  /// "level_fail" / "level_success" with the character, run variant and floor.
  void LevelEnd(const char* name, int floor);

  IApp* _app = nullptr;
  std::string _uid;
};

}  // namespace game
