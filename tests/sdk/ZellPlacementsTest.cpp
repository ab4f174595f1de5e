#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/SdkStandInSettings.h"
#include "sdk/ZellMaxManager.h"
#include "tests/support/SdkEvents.h"

using game::AdMediationStandIn;
using game::SdkStandInSettings;
using game::ZellMaxManager;
using testing_support::Names;
using testing_support::TakeSdkEvents;

namespace {

// The mediation SDK started with every placement bound, after `frames` frames.
ZellMaxManager& Started(engine::Engine& e, const std::string& bid = "unit-b", int frames = 2) {
  // Without a start delay the mediation SDK comes up within the few frames stepped below, so
  // callers get placements that already have their unit ids.
  SdkStandInSettings::Current().mediation.initDelay = 0;
  ZellMaxManager& max = ZellMaxManager::Instance();
  max.Init("key", "unit-r", "unit-i", bid, "unit-o", 7, false, nullptr);
  e.Step(frames);
  return max;
}

SdkStandInSettings::AdUnit& Unit(const std::string& adtype) {
  return SdkStandInSettings::Current().mediation.units[adtype];
}

TEST(ZellPlacements, FailedLoadsRetryAfterDoublingGapsUpToAMinuteAndAHalf) {
  engine::Engine e;
  for (const char* adtype : {"reward", "interstitial", "appopen", "banner"}) {
    Unit(adtype).loadFailures = -1;
    Unit(adtype).loadDelay = 0;
  }
  // One frame here instead of two: a load made before the loop gets its time only after the loop's
  // first step, so a short lead keeps the first recorded time close to the real one.
  Started(e, "unit-b", 1);
  AdMediationStandIn& sdk = AdMediationStandIn::Instance();
  std::vector<std::vector<double>> loads(3);
  const char* units[] = {"unit-r", "unit-i", "unit-o"};
  int seen[3] = {0, 0, 0};
  while (engine::Time::time() < 260) {
    e.Step(1, 0.05f);
    for (int u = 0; u < 3; ++u)
      for (; seen[u] < sdk.loadRequests(units[u]); ++seen[u])
        loads[u].push_back(engine::Time::time());
  }
  // The gap doubles from 2 s and then stays at 64 s. These seven add up to 190 s, so the 260 s run
  // has room for the eight loads they need.
  const std::vector<double> gaps{2, 4, 8, 16, 32, 64, 64};
  for (int u = 0; u < 3; ++u) {
    ASSERT_GE(loads[u].size(), gaps.size() + 1) << units[u];
    // The tolerance of 0.16 s is about three steps of 0.05 s, because loads and failures can be
    // noticed only on a frame.
    for (size_t i = 0; i < gaps.size(); ++i)
      EXPECT_NEAR(loads[u][i + 1] - loads[u][i], gaps[i], 0.16) << units[u] << " gap " << i;
  }
  EXPECT_EQ(sdk.loadRequests("unit-b"), 1) << "a banner's failed load is never retried";

  std::vector<testing_support::SdkEvent> events = TakeSdkEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].ev, "ad_load_fail");
  // Comparing the dumped text fixes the order of the keys and the string form of the code, not
  // just the values.
  EXPECT_EQ(events[0].value.dump(),
            R"({"mediationType":"localads","unitId":"unit-r","adtype":"reward","code":"204",)"
            R"("message":"No fill"})");
}

TEST(ZellPlacements, ARewardedAdRunsEachActionTheFrameAfterItsCallbackAndReloadsAtTheClose) {
  engine::Engine e;
  Unit("reward").loadDelay = 0.1;
  Unit("reward").watchSeconds = 1;
  // Twenty frames are 0.4 s, enough for the start and the 0.1 s load, so the ad is ready to show.
  ZellMaxManager& max = Started(e, "unit-b", 20);
  ASSERT_TRUE(max.zellRewardedAd.IsRewardedAdReady());
  AdMediationStandIn& sdk = AdMediationStandIn::Instance();
  const int loadsBefore = sdk.loadRequests("unit-r");
  // Discards the start-up events, so that the list taken at the end begins with the show.
  TakeSdkEvents();

  int frame = 0;
  int rewardedAt = -1;
  int hiddenAt = -1;
  // Both actions run inside Step, after the loop has raised frame, so each stores the number of
  // the step it ran in.
  max.zellRewardedAd.ShowRewardedAd([&] { rewardedAt = frame; }, [&] { hiddenAt = frame; });
  EXPECT_FALSE(max.zellRewardedAd.IsRewardedAdReady()) << "the shown ad is used up";
  int closedAt = -1;
  while (frame < 100) {
    ++frame;
    e.Step(1);
    // The first step with no unit showing is the close. In that step the reload has already been
    // requested, while the reward action has not run yet.
    if (closedAt < 0 && sdk.showingUnit().empty()) {
      closedAt = frame;
      EXPECT_EQ(sdk.loadRequests("unit-r"), loadsBefore + 1) << "the next ad loads at the close";
      EXPECT_EQ(rewardedAt, -1);
    }
  }
  ASSERT_GT(closedAt, 0);
  // If the close is seen in step 60, both actions must have stored 61: they wait one frame after
  // the ad's callbacks, and they run in the same frame.
  EXPECT_EQ(rewardedAt, closedAt + 1);
  EXPECT_EQ(hiddenAt, closedAt + 1);
  std::vector<testing_support::SdkEvent> events = TakeSdkEvents();
  // The other placements load in the background and log events of their own; only those of the
  // rewarded unit matter here.
  std::erase_if(events, [](const auto& ev) { return ev.value["unitId"] != "unit-r"; });
  ASSERT_EQ(Names(events), (std::vector<std::string>{"ad_show", "ad_load"}));
  EXPECT_EQ(events[0].value.dump(),
            R"({"mediationType":"localads","unitId":"unit-r","adtype":"reward",)"
            R"("network_firm_id":"StandInNetwork","adsource_id":"unit-r",)"
            R"("network_placement_id":"reward","ecpm":"0.002"})");
}

TEST(ZellPlacements, AnAdClosedEarlyOrFailingToDisplayRunsOnlyWhatItReached) {
  engine::Engine e;
  Unit("reward").loadDelay = 0;
  Unit("reward").closeEarly = true;
  Unit("interstitial").loadDelay = 0;
  // Just the first display fails, so the same placement can be tested on a failed show and then on
  // a good one.
  Unit("interstitial").displayFailures = 1;
  ZellMaxManager& max = Started(e, "unit-b", 5);
  AdMediationStandIn& sdk = AdMediationStandIn::Instance();

  int rewards = 0, hidden = 0;
  max.zellRewardedAd.ShowRewardedAd([&] { ++rewards; }, [&] { ++hidden; });
  // 300 frames are 6 s, ample for the ad to close. An early close skips the reward action but
  // still runs the hidden one.
  e.Step(300);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(hidden, 1);

  const int loadsBefore = sdk.loadRequests("unit-i");
  int interstitialHidden = 0;
  max.zellInterstitialAd.ShowInterstitial([&] { ++interstitialHidden; });
  e.Step(10);
  EXPECT_EQ(interstitialHidden, 0) << "a failed display runs no action";
  EXPECT_EQ(sdk.loadRequests("unit-i"), loadsBefore + 1) << "and loads again";
  EXPECT_TRUE(max.zellInterstitialAd.IsInterstitialReady());
  // The single failure is used up, so this show succeeds. A final count of 1 rather than 2 also
  // proves that the action of the failed show was dropped and not kept for later.
  max.zellInterstitialAd.ShowInterstitial([&] { ++interstitialHidden; });
  e.Step(300);
  EXPECT_EQ(interstitialHidden, 1);
}

TEST(ZellPlacements, AnAppOpenShowBeforeItsFirstLoadLogsAndKeepsNoAction) {
  engine::Engine e;
  // A load of 5 s leaves the ad unready after the two frames of Started, which forces the refused
  // show.
  Unit("appopen").loadDelay = 5;
  ZellMaxManager& max = Started(e);
  engine::Log::StartCapture();
  bool ran = false;
  max.zellAppOpenAd.ShowAppOpenAd([&] { ran = true; });
  std::vector<std::string> lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ZELLSDK[C#]-> The App OpenAd is not ready."), std::string::npos);
  EXPECT_FALSE(max.zellAppOpenAd.hasPendingAction());
  // 400 frames are 8 s, past the 5 s load. The action must still not have run: a refused show is
  // not made up for once the ad arrives.
  e.Step(400);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(max.zellAppOpenAd.IsAppOpenAdReady());
  max.zellAppOpenAd.ShowAppOpenAd([&] { ran = true; });
  e.Step(300);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(max.zellAppOpenAd.IsAppOpenAdReady()) << "closed, the next one still loading";
}

TEST(ZellPlacements, NothingIsReadyBeforeTheMediationSdkHasStarted) {
  engine::Engine e;
  SdkStandInSettings::Current().mediation.initDelay = 2;
  ZellMaxManager& max = ZellMaxManager::Instance();
  max.Init("key", "unit-r", "unit-i", "", "unit-o", 7, false, nullptr);
  // 90 frames are 1.8 s, just short of the 2 s start delay, so not even the unit id is bound. The
  // next 100 frames reach 3.8 s, which leaves time for the start and a default load of 1 s.
  e.Step(90);
  EXPECT_FALSE(max.zellRewardedAd.IsRewardedAdReady());
  EXPECT_EQ(max.zellRewardedAd.adUnitId(), "");
  e.Step(100);
  EXPECT_TRUE(max.zellRewardedAd.IsRewardedAdReady());
  EXPECT_TRUE(max.zellInterstitialAd.IsInterstitialReady());
}

TEST(SdkStandInSettings, ReadsEveryKeyAndNamesTheFirstBadOne) {
  std::string error;
  std::optional<SdkStandInSettings> read = SdkStandInSettings::Parse(
      R"({"mediation":{"initDelay":0.25,"network":"N","units":{"reward":{"loadDelay":2,)"
      R"("loadFailures":-1,"closeEarly":true}}},"attribution":{"delay":-1,"network":"Paid"}})",
      error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->mediation.initDelay, 0.25);
  EXPECT_EQ(read->mediation.Unit("reward").loadFailures, -1);
  EXPECT_TRUE(read->mediation.Unit("reward").closeEarly);
  EXPECT_EQ(read->mediation.Unit("interstitial").loadDelay, 1.0) << "an unlisted format: defaults";
  EXPECT_EQ(read->attribution.network, "Paid");

  // Each text has one fault, and the expected error is a part of the message. Most cases include
  // the path to the bad key, so that a wrong settings file can be corrected from the message
  // alone.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"mediation":{"units":{"video":{}}}})", "/mediation/units/video: expected one of"},
      {R"({"mediation":{"units":{"reward":{"loadDelay":"1"}}}})",
       "/mediation/units/reward/loadDelay: expected a number"},
      {R"({"attribution":{"netwrok":"x"}})", "/attribution/netwrok: unknown key"},
      {R"({"mediation":{"units":{"reward":{"loadFailures":-2}}}})", "expected -1 or more"},
      {"{", "invalid JSON"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(SdkStandInSettings::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
