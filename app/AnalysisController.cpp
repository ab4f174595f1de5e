/*
 * Maps each game moment to an event name with text parameters and hands it to the analytics SDK at
 * once; nothing is queued here. Start initialises that SDK. The character and run variant are read
 * when an event is sent, so it describes the run settings of that moment. Tutorial steps alone
 * leave a mark in the save file, and run records alone go to the event log of ZellData.
 */
#include "app/AnalysisController.h"

#include "app/IApp.h"
#include "app/IRunSettings.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "sdk/ZellAnalyticsSdk.h"
#include "sdk/ZellData.h"

namespace game {

namespace {

constexpr int32_t kPurse = 1;  // CharacterName::Purse

// Looked up afresh on each call, so no pointer to the run settings is kept here.
int32_t Character() {
  const IRunSettings* run = IRunSettings::Registered();
  return run ? run->ChosenCharacter() : 0;
}

int32_t RunTypeId() {
  const IRunSettings* run = IRunSettings::Registered();
  return run ? run->RunTypeId() : 0;
}

}  // namespace

void AnalysisController::Inject(engine::Injector& in) { in(_app, "_app"); }

void AnalysisController::Awake() { _uid = kApplicationId; }

engine::Task<void> AnalysisController::Start() {
  ZellAnalyticsSdk::Initialize(kBuildVersion);
  co_return;
}

// Sends a step once per save file. For "GO_Adventure" the key is "TUTORIAL_GO_Adventure": the
// first call finds 0, stores 1 and sends, and later calls return early. Callers may therefore
// report a step every time it happens, as AppController does at each run start.
void AnalysisController::TutorialEvent(const std::string& placeID) {
  const std::string key = kTutorialKeyPrefix + placeID;
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    if (file.Get<int32_t>(key, 0) != 0) return;
    file.Set<int32_t>(key, 1);
    // Must stay ahead of the send: a failed commit jumps to the handler, which returns without
    // sending.
    file.Commit();
  } catch (const std::exception& e) {
    // Not sent when it cannot be remembered, so that it never goes out twice.
    engine::Log::Error("AnalysisController: '" + key + "' could not be stored: " + e.what());
    return;
  }
  ZellAnalyticsSdk::DesignEvent(placeID);
}

void AnalysisController::ApplicationStart(int count) {
  // The count includes the present launch, so only the second launch sends this; the first and the
  // third send nothing.
  if (count == 2) ZellAnalyticsSdk::DesignEvent("login_twice");
}

void AnalysisController::LevelStart() {
  ZellAnalyticsSdk::DesignEvent("level_start",
                                ZellParams{{"character", std::to_string(Character())},
                                           {"hard_mode", std::to_string(RunTypeId())}});
}

void AnalysisController::CompletedLevel(int level) {
  // The floor is part of the event's name, not a parameter: floor 3 gives "1RolePass_Floor3" for
  // the Purse and "2RolePass_Floor3" for any other character.
  ZellAnalyticsSdk::DesignEvent(std::to_string(Character() == kPurse ? 1 : 2) + "RolePass_Floor" +
                                std::to_string(level));
}

void AnalysisController::LevelGiveUp(int levelID, int modeType, int seconds, int playerLevel) {
  (void)levelID, (void)modeType, (void)seconds, (void)playerLevel;
  ZellAnalyticsSdk::SecondEvent("level_up", ZellParams{{"uid", _uid}});
}

void AnalysisController::LevelRevive(int levelID, const std::string& characterName, int runType,
                                     int seconds, bool index) {
  ZellAnalyticsSdk::DesignEvent("level_revive",
                                ZellParams{{"floor", std::to_string(levelID)},
                                           {"character_name", characterName},
                                           {"runType", std::to_string(runType)},
                                           {"level_seconds", std::to_string(seconds)},
                                           {"index", index ? "1" : "0"}});
}

void AnalysisController::LevelEnd(const char* name, int floor) {
  ZellAnalyticsSdk::DesignEvent(name, ZellParams{{"character", std::to_string(Character())},
                                                 {"hard_mode", std::to_string(RunTypeId())},
                                                 {"max_floor", std::to_string(floor)}});
}

void AnalysisController::LevelFail(int levelID, const std::string& characterName, int runType,
                                   int seconds, int playerLevel, int score) {
  (void)characterName, (void)runType, (void)seconds, (void)playerLevel, (void)score;
  // The character and variant sent come from the run settings, not from the arguments; of those
  // only the floor is used, as "max_floor".
  LevelEnd("level_fail", levelID);
}

void AnalysisController::LevelSuccess(int levelID, const std::string& characterName, int runType,
                                      int seconds, int playerLevel, int score) {
  (void)characterName, (void)runType, (void)seconds, (void)playerLevel, (void)score;
  LevelEnd("level_success", levelID);
}

void AnalysisController::CustomEvent(const std::string& placeID) {
  ZellAnalyticsSdk::DesignEvent(placeID);
}

void AnalysisController::DiamondEvent(int delta, int totalAmount, int type,
                                      const std::string& msg) {
  (void)totalAmount;  // the balance is read when the event leaves
  // Without the app service the total goes out as 0, not as the amount the caller passed.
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
  // ADManager passes 1 for a granted reward, which becomes "RewardReceived"; 0 would become
  // "Show". A reward paid with a ticket is sent just like a watched one.
  ZellAnalyticsSdk::AdEvent(type != 0 ? "RewardReceived" : "Show", "RewardedVideo", placeID);
}

void AnalysisController::InterstitialADEvent(const std::string& placeID, bool ready) {
  (void)ready;
  ZellAnalyticsSdk::AdEvent("Show", "Interstitial", placeID);
}

void AnalysisController::RunRecordEvent(const Fields& record) {
  ZellParams params;
  for (const auto& [key, value] : record) params.emplace_back(key, value);
  // A refused record is not kept for another try.
  if (!ZellData::Instance().Log("run_record", std::move(params)))
    engine::Log::Warn("AnalysisController: the event log is full; the run record is dropped");
}

}  // namespace game
