#include "app/ADManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/FXADLoading.h"
#include "app/IAnalysis.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/AttributionStandIn.h"
#include "sdk/SdkStandInSettings.h"
#include "sdk/ZellBuildSettings.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellMain.h"
#include "tests/support/NullAnalysis.h"
#include "tests/support/TempDir.h"

using game::ADEvent;
using game::ADManager;
using game::ADStatus;
using game::SdkStandInSettings;

namespace {

// Notes a reward as place, type and, when a ticket paid for it, the word coupon: "Wheel 1 coupon"
// or "Wheel 1". The first flag is not recorded.
struct Analysis final : testing_support::NullAnalysis {
  std::vector<std::string> rewards;
  void TutorialEvent(const std::string&) override {}
  void RewardADEvent(const std::string& placeID, bool, int type, bool useCoupon) override {
    rewards.push_back(placeID + " " + std::to_string(type) + (useCoupon ? " coupon" : ""));
  }
};

// The ad service on a service core, with what the bus hears written down in order.
struct AdService : ::testing::Test {
  // The member order matters, since members are destroyed in reverse: the subscriptions go first,
  // while the bus in core and the lists their callbacks write to still exist, and the engine
  // outlives the core.
  testing_support::TempDir dir{"ad-service"};
  engine::Engine e{Options(dir.str())};
  std::unique_ptr<engine::ServiceCore> core = std::make_unique<engine::ServiceCore>();
  // Owned by core; the raw pointer is kept to read the notes.
  Analysis* analysis = core->Bind<game::IAnalysis>(std::make_unique<Analysis>());
  ADManager ads;
  std::vector<std::string> heard;
  std::vector<ADEvent> events;
  std::vector<engine::EventSubscription> subscriptions;

  AdService() {
    const char* ch = engine::EventBus::kDefaultChannel;
    subscriptions.push_back(core->Events().Subscribe<ADEvent>(ch, [this](const ADEvent& ev) {
      // Indexed by the number of the status, so the names must stay in the order of ADStatus.
      static const char* names[] = {"CLOSE", "GIVEN", "NOREADY"};
      heard.push_back(std::string(names[int(ev.Status)]) + " " + ev.Data.PlaceId);
      events.push_back(ev);
    }));
    subscriptions.push_back(
        core->Events().Subscribe<game::FXADLoading>(ch, [this](const game::FXADLoading& f) {
          heard.push_back(f.Show ? "loading on" : "loading off");
        }));
  }
  static engine::EngineOptions Options(const std::string& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
  }
  // The SDK started and its ads loaded (quick loads, one second to watch an ad).
  void StartSdk() {
    SdkStandInSettings& s = SdkStandInSettings::Current();
    s.mediation.initDelay = 0;
    for (const char* adtype : {"reward", "interstitial", "banner", "appopen"}) {
      s.mediation.units[adtype].loadDelay = 0.1;
      s.mediation.units[adtype].watchSeconds = 1;
    }
    ads.StartSdk(game::ZellBuildSettings::Config(), game::ZellBuildSettings::Key());
    // Twenty frames are about 0.4 seconds, enough for the 0.1-second loads to finish.
    e.Step(20);
    ASSERT_TRUE(ads.IsRewardReady());
    ASSERT_TRUE(ads.IsInterstitialReady());
  }
};

TEST_F(AdService, ATicketGrantsAtOnceWithoutAnAd) {
  engine::Task<bool> shown = ads.ShowRewardAd("Wheel", true, std::any(7));
  // Checked before any frame is stepped: the ticket path must not wait. The SDK was not started
  // either, so no ad could have granted this.
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(heard, (std::vector<std::string>{"loading off", "GIVEN Wheel"}));
  EXPECT_EQ(analysis->rewards, std::vector<std::string>{"Wheel 1 coupon"});
  EXPECT_EQ(events[0].Data.ReceivePlaceId, "Wheel");
  EXPECT_EQ(std::any_cast<int>(events[0].Data.Message), 7);
  EXPECT_TRUE(events[0].IsRewardAD);
  EXPECT_FALSE(events[0].FailCode);
  EXPECT_FALSE(ads.IsRewardShown());
}

TEST_F(AdService, WithoutAnAdTheRequestWaitsAboutThreeSecondsAndAnnouncesNothing) {
  engine::Task<bool> shown = ads.ShowRewardAd("Sign_Double", false);
  EXPECT_TRUE(ads.IsRewardShown());
  const double from = engine::Time::time();
  while (!shown.IsCompleted() && engine::Time::time() - from < 10) e.Step(1);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  // The tolerance covers two frames, as the wait can end only on a frame.
  EXPECT_NEAR(engine::Time::time() - from, 3.0, 0.05);
  EXPECT_EQ(heard, (std::vector<std::string>{"loading on", "loading off"}));
}

TEST_F(AdService, AWatchedAdAnnouncesGivenThenCloseEachAFrameAfterTheSdk) {
  StartSdk();
  game::AdMediationStandIn& sdk = game::AdMediationStandIn::Instance();
  engine::Task<bool> shown = ads.ShowRewardAd("Wheel", false, std::any(std::string("box")));
  ASSERT_TRUE(shown.IsCompleted()) << "an ad was ready: no wait";
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(heard, std::vector<std::string>{"loading off"});
  uint64_t sdkClosedAt = 0;
  std::vector<uint64_t> heardAt;
  while (engine::Time::frameCount() < sdkClosedAt + 5 || sdkClosedAt == 0) {
    // Lines added during this step are those from index before onwards, and they get this frame's
    // number. The earlier "loading off" is therefore not in heardAt.
    size_t before = heard.size();
    e.Step(1);
    if (sdkClosedAt == 0 && sdk.showingUnit().empty()) sdkClosedAt = engine::Time::frameCount();
    for (size_t i = before; i < heard.size(); ++i) heardAt.push_back(engine::Time::frameCount());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"loading off", "GIVEN Wheel", "CLOSE Wheel"}));
  // Two entries for GIVEN and CLOSE, both one frame after the frame in which the ad was seen
  // closed.
  EXPECT_EQ(heardAt, (std::vector<uint64_t>{sdkClosedAt + 1, sdkClosedAt + 1}));
  EXPECT_EQ(std::any_cast<std::string>(events.back().Data.Message), "box");
  EXPECT_EQ(analysis->rewards, std::vector<std::string>{"Wheel 1"});
  EXPECT_FALSE(ads.IsRewardShown());
}

TEST_F(AdService, AnAdClosedBeforeItsEndAnnouncesOnlyClose) {
  StartSdk();
  ads.ShowRewardAd("Wheel", false).Forget();
  // About 0.1 seconds into an ad that takes one second to watch, so the close comes before the
  // reward is earned.
  e.Step(5);
  game::AdMediationStandIn::Instance().CloseShowingAd();
  e.Step(5);
  EXPECT_EQ(heard, (std::vector<std::string>{"loading off", "CLOSE Wheel"}));
  EXPECT_TRUE(analysis->rewards.empty());
}

TEST_F(AdService, AnUnreadyInterstitialAnnouncesNoReadyWithItsPlaceTwice) {
  EXPECT_FALSE(ads.ShowInterstitialAD("InstAdGameEnd"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Status, ADStatus::NOREADY);
  EXPECT_EQ(events[0].Data.PlaceId, "InstAdGameEnd");
  EXPECT_EQ(events[0].Data.ReceivePlaceId, "InstAdGameEnd");
  EXPECT_FALSE(events[0].IsRewardAD);

  StartSdk();
  EXPECT_TRUE(ads.ShowInterstitialAD("Temporary_Key"));
  // About two seconds, longer than the one-second ad, so its close falls inside the wait.
  e.Step(100);
  EXPECT_EQ(events.size(), 1u) << "a shown interstitial announces nothing, also at its close";
}

TEST_F(AdService, RetriedInterstitialsTryEverySecondAndAZeroGapTriesOnce) {
  // interval is the gap between tries and time the span to keep trying, both in seconds; tries
  // lists when a try is expected. With 1 and 3 the tries fall at 0, 1 and 2 and none at 3. A zero
  // or negative gap, or a gap longer than the span, leaves the first try alone.
  struct Case {
    float interval;
    float time;
    std::vector<double> tries;
  } cases[] = {{1, 3, {0, 1, 2}}, {0, 3, {0}}, {-1, 3, {0}}, {2, 0.5f, {0}}};
  for (const Case& c : cases) {
    events.clear();
    std::vector<double> tries;
    const double from = engine::Time::time();
    // No ad is loaded here, so a failed try shows itself as an announced event, and the event's
    // time is the time of the try. The callback refers to locals of this turn, and sub, declared
    // after them, ends before they do.
    auto sub = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel,
        [&](const ADEvent&) { tries.push_back(engine::Time::time() - from); });
    engine::Task<bool> shown = ads.ShowInterstitialADAsync("Temporary_Key", c.interval, c.time);
    // 400 frames are about eight seconds, well past the longest span of three.
    for (int frame = 0; frame < 400 && !shown.IsCompleted(); ++frame) e.Step(1);
    ASSERT_TRUE(shown.IsCompleted()) << "interval " << c.interval << " never ended";
    EXPECT_FALSE(shown.Result());
    ASSERT_EQ(tries.size(), c.tries.size()) << "interval " << c.interval;
    for (size_t i = 0; i < tries.size(); ++i)
      EXPECT_NEAR(tries[i], c.tries[i], 0.05) << "interval " << c.interval << " try " << i;
  }
  StartSdk();
  engine::Task<bool> shown = ads.ShowInterstitialADAsync("Temporary_Key", 1, 3);
  // With an ad ready the first try succeeds, so the task is complete without a step.
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
}

TEST_F(AdService, AConfigurationThatCannotBeOpenedStartsNoSdk) {
  // Despite its name this is a whole configuration, properly encrypted but under a different key
  // from the one passed to StartSdk below.
  const std::string wrongKey =
      *game::ZellCommon::AesEncryptorBase64(R"({"appName":"x"})", "another-key");
  ads.StartSdk(wrongKey, "the-key");
  // About four seconds, so that a start that was merely delayed would show up in the checks.
  e.Step(200);
  EXPECT_FALSE(game::ZellMain::zellSDKConfig());
  EXPECT_FALSE(game::AttributionStandIn::Instance().started());
  EXPECT_FALSE(game::AdMediationStandIn::Instance().IsInitialized());
  EXPECT_FALSE(ads.IsRewardReady());
}

}  // namespace
