#include "app/AnalysisController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceContainer.h"
#include "sdk/ZellAnalyticsSdk.h"
#include "tests/support/FakeApp.h"
#include "tests/support/TempDir.h"

using game::AnalysisController;

namespace {

// One launch of the game with its analytics service started on the test's data folder.
struct Launch {
  engine::Engine e;
  engine::ServiceContainer services;
  testing_support::FakeApp* app = nullptr;
  AnalysisController analysis;
  std::string folder;

  explicit Launch(const std::string& dataDir) : e(Options(dataDir)), folder(dataDir) {
    app = services.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    engine::Injector in(services, "AnalysisController");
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
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(folder + "/" + game::ZellAnalyticsSdk::kFileName);
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
};

TEST(AnalysisController, TheSecondLaunchAloneIsReported) {
  testing_support::TempDir dir("analysis-launch");
  Launch launch(dir.str());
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
  for (const auto& event : second.Events()) names.push_back(event["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Click_Map_1", "AddItem_1"}));
}

TEST(AnalysisController, DiamondsAndAdsCarryTheirFields) {
  testing_support::TempDir dir("analysis-fields");
  Launch launch(dir.str());
  launch.app->diamond = 120;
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

}  // namespace
