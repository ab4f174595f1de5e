/*
 * Calls the analytics service as the game would and reads back what it wrote. Launch starts the
 * service on a given data folder, and its Events method parses the analytics file there, which is
 * how most tests check names and fields. Two launches over one folder stand for a restart. The run
 * record is the exception: it is taken from the publisher's event log, and the analytics file must
 * stay empty.
 */
#include "app/AnalysisController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/IRunSettings.h"
#include "engine/core/Engine.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceContainer.h"
#include "sdk/ZellAnalyticsSdk.h"
#include "tests/support/FakeApp.h"
#include "tests/support/SdkEvents.h"
#include "tests/support/TempDir.h"

using game::AnalysisController;

namespace {

// One launch of the game with its analytics service started on the test's data folder.
struct Launch {
  // The engine comes first because it fixes the data folder before the service starts, and it is
  // destroyed last.
  engine::Engine e;
  engine::ServiceContainer services;
  testing_support::FakeApp* app = nullptr;
  AnalysisController analysis;
  std::string folder;

  explicit Launch(const std::string& dataDir) : e(Options(dataDir)), folder(dataDir) {
    app = services.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    engine::Injector in(services, "AnalysisController");
    // Injection comes before Awake and Start so that the service has its app service when they
    // run.
    analysis.Inject(in);
    analysis.Awake();
    analysis.Start().Forget();
  }
  static engine::EngineOptions Options(const std::string& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
  }
  // Every line of the analytics file so far.
  std::vector<nlohmann::ordered_json> Events() const {
    // The file is read anew on each call, so the list holds what has been written by then; a file
    // that does not exist gives an empty list. ordered_json keeps the keys in file order, which
    // the comparisons with dump rely on.
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(folder + "/" + game::ZellAnalyticsSdk::kFileName);
    // A line that is not valid JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
};

TEST(AnalysisController, TheSecondLaunchAloneIsReported) {
  testing_support::TempDir dir("analysis-launch");
  Launch launch(dir.str());
  // Counts 1, 2 and 3 are three launches in a row; the single event must come from the 2.
  for (int count : {1, 2, 3}) launch.analysis.ApplicationStart(count);
  std::vector<nlohmann::ordered_json> events = launch.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "login_twice");
  EXPECT_FALSE(events[0].contains("fields"));
}

TEST(AnalysisController, ATutorialStepIsSentOnceAcrossARestart) {
  testing_support::TempDir dir("analysis-tutorial");
  {
    Launch first(dir.str());
    first.analysis.TutorialEvent("Click_Map_1");
    first.analysis.TutorialEvent("Click_Map_1");
  }
  Launch second(dir.str());
  second.analysis.TutorialEvent("Click_Map_1");
  second.analysis.TutorialEvent("AddItem_1");
  std::vector<std::string> names;
  // The file still holds the first launch's line, so the list spans both launches: one Click_Map_1
  // from the first, and from the second AddItem_1 alone.
  for (const auto& event : second.Events()) names.push_back(event["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Click_Map_1", "AddItem_1"}));
}

TEST(AnalysisController, DiamondsAndAdsCarryTheirFields) {
  testing_support::TempDir dir("analysis-fields");
  Launch launch(dir.str());
  launch.app->diamond = 120;
  // 15 becomes amount, 2 becomes type, and the total of 120 is read from the app service. The 0
  // appears in no field. Numbers are written as strings.
  launch.analysis.DiamondEvent(15, 0, 2, "Diamond_AddSpace");
  launch.analysis.RewardADEvent("Wheel", true, 1, true);
  launch.analysis.DebugEvent("wheel_master", {{"prize", "3"}});
  std::vector<nlohmann::ordered_json> events = launch.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "diamond_event");
  EXPECT_EQ(events[0]["fields"].dump(),
            R"({"amount":"15","total_amount_1":"120","type":"2","desc":"Diamond_AddSpace"})");
  EXPECT_EQ(events[1]["kind"], "ad");
  EXPECT_EQ(events[1]["name"], "RewardReceived");
  EXPECT_EQ(events[1]["fields"]["placement"], "Wheel");
  EXPECT_EQ(events[2]["fields"].dump(), R"({"prize":"3"})");
}

// The run settings as the analytics service reads them.
struct RunSettings final : game::IRunSettings {
  // The two values the tests change; the other members give fixed answers or do nothing.
  int32_t character = 0;
  int32_t runTypeId = 0;
  void SetSkipTutorialWelcome(bool) override {}
  bool HasRunType() const override { return true; }
  void GiveRunType(std::shared_ptr<game::RunType>) override {}
  bool IsDemo() const override { return false; }
  bool DoUITutorial() const override { return false; }
  void ClearClickBlocks() override {}
  void BeginNewRun(int32_t, int32_t) override {}
  int32_t ChosenCharacter() const override { return character; }
  int32_t RunTypeId() const override { return runTypeId; }
};

TEST(AnalysisController, RunEventsNameTheCharacterTheVariantAndTheFloor) {
  testing_support::TempDir dir("analysis-run");
  Launch launch(dir.str());
  RunSettings run;
  // The service gets a function that returns the pointer, so changes made to run between the calls
  // below are seen by the next event.
  game::IRunSettings::Register([&run] { return &run; });
  struct Case {
    int32_t character;
    int floor;
    const char* name;
  } cases[] = {{2, 4, "2RolePass_Floor4"},   // Satchel
               {1, 4, "1RolePass_Floor4"},   // Purse
               {3, 9, "2RolePass_Floor9"}};  // Tote
  for (const Case& c : cases) {
    run.character = c.character;
    launch.analysis.CompletedLevel(c.floor);
  }
  run.character = 3;
  run.runTypeId = 5;
  // Takes no arguments, so the 3 and the 5 in its fields can come only from the run settings.
  launch.analysis.LevelStart();
  // The first argument becomes max_floor. The name, 300, 1 and 0 appear in none of the fields,
  // which the exact comparison below makes sure of.
  launch.analysis.LevelFail(7, "Tote", 5, 300, 1, 0);
  launch.analysis.LevelSuccess(12, "Tote", 5, 900, 1, 0);
  std::vector<nlohmann::ordered_json> events = launch.Events();
  ASSERT_EQ(events.size(), 6u);
  // The first three events belong to the table above, in its order; the later ones follow from
  // index 3.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i]["name"], cases[i].name);
    EXPECT_FALSE(events[i].contains("fields"));
  }
  EXPECT_EQ(events[3]["name"], "level_start");
  EXPECT_EQ(events[3]["fields"].dump(), R"({"character":"3","hard_mode":"5"})");
  EXPECT_EQ(events[4]["name"], "level_fail");
  EXPECT_EQ(events[4]["fields"].dump(), R"({"character":"3","hard_mode":"5","max_floor":"7"})");
  EXPECT_EQ(events[5]["name"], "level_success");
  EXPECT_EQ(events[5]["fields"]["max_floor"], "12");
}

TEST(AnalysisController, TheRunRecordGoesToThePublishersEventLog) {
  testing_support::TempDir dir("analysis-record");
  Launch launch(dir.str());
  // itemsHeld is a string that happens to hold JSON. It must arrive as a string, with its quotes
  // escaped, and not as a nested list.
  launch.analysis.RunRecordEvent({{"runOutcome", "died"}, {"itemsHeld", R"(["Sword"])"}});
  std::vector<testing_support::SdkEvent> events = testing_support::TakeSdkEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ev, "run_record");
  EXPECT_EQ(events[0].value.dump(), R"({"runOutcome":"died","itemsHeld":"[\"Sword\"]"})");
  EXPECT_TRUE(launch.Events().empty()) << "not an analytics SDK event";
}

}  // namespace
