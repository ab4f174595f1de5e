// The developer test panel: its log view and its buttons driving the SDK over the stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/SdkStandInSettings.h"
#include "sdk/ZellData.h"
#include "sdk/ZellDemo.h"
#include "sdk/ZellMain.h"
#include "tests/support/TempDir.h"

namespace {

using game::ZellDemo;

// Covers both ends of the log: empty text before the first line, and a limit on kept lines once
// more than 30 have been added.
TEST(ZellDemo, TheLogKeepsTheNewestLinesEachWithTheSeparator) {
  engine::Engine e;
  auto* demo = engine::GameObject::Create("Demo")->AddComponent<ZellDemo>();
  EXPECT_EQ(demo->LogText(), "");
  demo->AddLog("one");
  demo->AddLog("two");
  EXPECT_EQ(demo->LogText(), "one\n*************\ntwo\n*************\n");
  for (int i = 3; i <= 32; ++i) demo->AddLog("line " + std::to_string(i));
  const std::string text = demo->LogText();
  EXPECT_EQ(text.rfind("line 3\n", 0), 0u) << "the two oldest are dropped: " << text.substr(0, 20);
  size_t separators = 0;
  for (size_t at = text.find(ZellDemo::kSeparator); at != std::string::npos;
       at = text.find(ZellDemo::kSeparator, at + 1))
    ++separators;
  EXPECT_EQ(separators, 30u);
}

// Matching the separator after the line pins where the line ends, so a longer line with the same
// beginning does not count.
bool Has(ZellDemo& demo, const std::string& line) {
  return demo.LogText().find(line + ZellDemo::kSeparator) != std::string::npos;
}

TEST(ZellDemo, ButtonsStartTheChainAndShowTheAdsWithTheirCallbacks) {
  testing_support::TempDir dir("zell-demo");
  engine::EngineOptions options;
  options.dataDir = dir.str();
  engine::Engine e(options);
  engine::GameObject::Create("ZellMain")->AddComponent<game::ZellMain>();
  auto* demo = engine::GameObject::Create("Demo")->AddComponent<ZellDemo>();
  e.Step(1);
  demo->hasReward();
  EXPECT_TRUE(Has(*demo, "hasReward False")) << "no placement before the chain";

  demo->Init();
  game::SdkStandInSettings& standIns = game::SdkStandInSettings::Current();
  // Both values are set before the first step that follows Init, so the first loads already see
  // them. Half a second of watching fits in the 60 frames (1.2 s) stepped after the show.
  standIns.mediation.units["reward"].watchSeconds = 0.5;
  standIns.mediation.units["interstitial"].loadFailures = -1;
  e.Step(150);  // 3 s: the chain, the attribution and the first loads
  EXPECT_TRUE(Has(*demo, "finish init ok")) << demo->LogText();
  EXPECT_NE(demo->LogText().find("get Attribution  {"), std::string::npos) << demo->LogText();

  demo->hasReward();
  demo->hasInterstitial();
  EXPECT_TRUE(Has(*demo, "hasReward True")) << demo->LogText();
  EXPECT_TRUE(Has(*demo, "hasInterstitial False")) << "every interstitial load fails";
  demo->showRewardVideoAd();
  e.Step(60);
  const std::string log = demo->LogText();
  const size_t reward = log.find("on reward callback "),
               hidden = log.find("on reward hiden callback ");
  ASSERT_NE(reward, std::string::npos) << log;
  ASSERT_NE(hidden, std::string::npos) << log;
  EXPECT_LT(reward, hidden);

  // The count is taken right before the press, with no step in between, so nothing but the button
  // can account for the one extra record.
  const size_t queued = game::ZellData::Instance().QueuedCount();
  demo->testLog();
  EXPECT_TRUE(Has(*demo, "testLog True"));
  EXPECT_EQ(game::ZellData::Instance().QueuedCount(), queued + 1);
}

}  // namespace
