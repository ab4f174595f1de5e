/*
 * Runs one rewarded ad through the mediation SDK's init, load, show and close, and checks that the
 * screen's panel follows the ad and that an early close gives no reward.
 */
#include "sdk/AdStandInScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/AdMediationStandIn.h"
#include "sdk/SdkStandInSettings.h"

namespace {

TEST(AdStandInScreen, ShowsWhileAnAdRunsAndItsCloseEndsTheAdWithoutAReward) {
  engine::Engine e;
  game::SdkStandInSettings::Current().mediation.initDelay = 0;
  // With both delays at zero, the two frames stepped after the init and after the load are enough
  // for each to finish.
  game::SdkStandInSettings::Current().mediation.units["reward"].loadDelay = 0;
  engine::GameObject* root = engine::GameObject::Create("TestAd");
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->transform()->SetParent(root->transform());
  auto* screen = root->AddComponent<game::AdStandInScreen>();
  game::AdMediationStandIn& sdk = game::AdMediationStandIn::Instance();
  int rewards = 0, hidden = 0;
  game::AdUnitListener listener;
  listener.onRewardReceived = [&](const std::string&) { ++rewards; };
  listener.onHidden = [&](const std::string&) { ++hidden; };
  sdk.SetListener("unit-r", "reward", listener);
  sdk.InitializeSdk(nullptr);
  e.Step(2);
  sdk.LoadAd("unit-r");
  e.Step(2);
  EXPECT_FALSE(panel->activeSelf()) << "hidden while no ad runs";

  sdk.ShowAd("unit-r");
  e.Step(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(screen->shownLine(), "Rewarded test ad\nends in 3 s");
  screen->Close();
  e.Step(2);
  EXPECT_FALSE(panel->activeSelf());
  // The close comes while the line still counts 3 s, so the ad is cut short: the listener hears
  // onHidden once and onRewardReceived not at all.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(hidden, 1);
}

}  // namespace
