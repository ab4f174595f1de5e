#include "app/AnalysisController.h"

#include "app/IApp.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "sdk/ZellAnalyticsSdk.h"

namespace game {

void AnalysisController::Inject(engine::Injector& in) { in(_app, "_app"); }

void AnalysisController::Awake() { _uid = kApplicationId; }

engine::Task<void> AnalysisController::Start() {
  ZellAnalyticsSdk::Initialize(kBuildVersion);
  co_return;
}

void AnalysisController::TutorialEvent(const std::string& placeID) {
  const std::string key = kTutorialKeyPrefix + placeID;
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    if (file.Get<int32_t>(key, 0) != 0) return;
    file.Set<int32_t>(key, 1);
    file.Commit();
  } catch (const std::exception& e) {
    // Not sent when it cannot be remembered, so that it never goes out twice.
    engine::Log::Error("AnalysisController: '" + key + "' could not be stored: " + e.what());
    return;
  }
  ZellAnalyticsSdk::DesignEvent(placeID);
}

void AnalysisController::ApplicationStart(int count) {
  if (count == 2) ZellAnalyticsSdk::DesignEvent("login_twice");
}

void AnalysisController::CustomEvent(const std::string& placeID) {
  ZellAnalyticsSdk::DesignEvent(placeID);
}

void AnalysisController::DiamondEvent(int delta, int totalAmount, int type,
                                      const std::string& msg) {
  (void)totalAmount;  // the balance is read when the event leaves
  const int balance = _app ? _app->Diamond() : 0;
  ZellAnalyticsSdk::DesignEvent("diamond_event",
                                ZellParams{{"amount", std::to_string(delta)},
                                           {"total_amount_1", std::to_string(balance)},
                                           {"type", std::to_string(type)},
                                           {"desc", msg}});
}

void AnalysisController::DebugEvent(const std::string& eventName, const Fields& fields) {
  ZellParams params;
  for (const auto& [key, value] : fields) params.emplace_back(key, value);
  ZellAnalyticsSdk::DesignEvent(eventName, params);
}

void AnalysisController::RewardADEvent(const std::string& placeID, bool ready, int type,
                                       bool useCoupon) {
  (void)ready, (void)useCoupon;
  ZellAnalyticsSdk::AdEvent(type != 0 ? "RewardReceived" : "Show", "RewardedVideo", placeID);
}

void AnalysisController::InterstitialADEvent(const std::string& placeID, bool ready) {
  (void)ready;
  ZellAnalyticsSdk::AdEvent("Show", "Interstitial", placeID);
}

}  // namespace game
