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

/// Game service 7 of the bootstrap: turns launches, tutorial steps, diamonds and ads into events
/// of the analytics SDK (sdk/ZellAnalyticsSdk). The events that need the run's character and floor
/// are not built yet and log so. Owned by the service core; main thread.
class AnalysisController final : public IAnalysis, public IController {
 public:
  static constexpr const char* kTutorialKeyPrefix = "TUTORIAL_";
  static constexpr const char* kApplicationId = "com.pocketdelve.game";
  static constexpr const char* kBuildVersion = "1.0.0";

  void Inject(engine::Injector& in);
  void Awake() override;
  engine::Task<void> Start() override;

  void TutorialEvent(const std::string& placeID) override;
  void ApplicationStart(int count) override;
  void CustomEvent(const std::string& placeID) override;
  void DiamondEvent(int delta, int totalAmount, int type, const std::string& msg) override;
  void DebugEvent(const std::string& eventName, const Fields& fields) override;
  void RewardADEvent(const std::string& placeID, bool ready, int type, bool useCoupon) override;
  void InterstitialADEvent(const std::string& placeID, bool ready) override;

 private:
  IApp* _app = nullptr;
  std::string _uid;
};

}  // namespace game
