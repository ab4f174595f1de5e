/*
 * Clicks an ad button and checks when its reward callback runs. A fake ad service records the
 * requests without ever answering, so the tests publish the ad's outcome on the bus themselves. A
 * fake app lends tickets and a fake talent service grants free uses.
 */
#include "app/AdButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ADEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "tests/support/FakeAD.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakeTalent.h"

namespace {

struct TicketApp final : testing_support::FakeApp {
  int tickets = 0;
  // Checks before it takes, so the count stops at zero: one ticket gives true and then false.
  bool UseADTicket() override { return tickets > 0 && tickets-- > 0; }
};

// Plays the ad service's part: sends an outcome on the default channel with the place in both
// place fields and no message.
void Announce(engine::ServiceCore& core, game::ADStatus status, const std::string& place) {
  core.Events().Publish(engine::EventBus::kDefaultChannel,
                        game::ADEvent(place, place, {}, status, std::nullopt));
}

TEST(AdButton, AsksForTheAdWithATicketWhenHeldAndRewardsOnlyItsOwnGivenWhileEnabled) {
  engine::Engine e;
  engine::ServiceCore core;
  auto* ad = core.Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
  auto* app = core.Bind<game::IApp>(std::make_unique<TicketApp>());
  app->tickets = 1;
  auto* button = engine::GameObject::Create("Refresh")->AddComponent<game::AdButton>();
  int rewards = 0;
  button->InitInfo("Refresh", [&] { ++rewards; });

  // The first click takes the single ticket and the second finds none, yet both must reach the ad
  // service.
  button->OnYesClick();
  button->OnYesClick();
  ASSERT_EQ(ad->rewards.size(), 2u);
  EXPECT_EQ(ad->rewards[0].placeId, "Refresh");
  EXPECT_TRUE(ad->rewards[0].useCoupon) << "the held ticket stands in for the ad";
  EXPECT_FALSE(ad->rewards[1].useCoupon) << "no ticket left";
  EXPECT_EQ(rewards, 0) << "the reward waits for the ad's outcome";

  // Another place's GIVEN and this place's CLOSE are each half a match, and neither may reward.
  Announce(core, game::ADStatus::GIVEN, "Wheel");
  Announce(core, game::ADStatus::CLOSE, "Refresh");
  EXPECT_EQ(rewards, 0);
  Announce(core, game::ADStatus::GIVEN, "Refresh");
  EXPECT_EQ(rewards, 1);
  button->gameObject()->SetActive(false);
  Announce(core, game::ADStatus::GIVEN, "Refresh");
  EXPECT_EQ(rewards, 1) << "a hidden button hears nothing";
}

TEST(AdButton, FreeUsesRewardAtOnceUntilSpentAndEveryEnableRestoresTheTalentsCount) {
  engine::Engine e;
  engine::ServiceCore core;
  auto* ad = core.Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
  core.Bind<game::IApp>(std::make_unique<TicketApp>());
  auto* talent = core.Bind<game::ITalent>(std::make_unique<testing_support::FakeTalent>());
  // One bonus point stands for one free use per enable.
  talent->bonus[game::cfg::Game::StatsType::ItemToken] = 1;
  engine::GameObject* holder = engine::GameObject::Create("Refresh");
  auto* button = holder->AddComponent<game::AdButton>();
  button->ADContainer = engine::GameObject::Create("Ad");
  button->FreeContainer = engine::GameObject::Create("Free");
  // The containers were assigned after AddComponent, so the button is switched off and on to run
  // its enabling again with both in place.
  holder->SetActive(false);
  holder->SetActive(true);
  int rewards = 0;
  button->InitInfo("Refresh", [&] { ++rewards; });
  EXPECT_TRUE(button->FreeContainer->activeSelf());
  EXPECT_FALSE(button->ADContainer->activeSelf());

  button->OnYesClick();
  EXPECT_EQ(rewards, 1) << "the free use rewards without an ad";
  EXPECT_TRUE(ad->rewards.empty());
  EXPECT_TRUE(button->ADContainer->activeSelf());
  EXPECT_FALSE(button->FreeContainer->activeSelf());
  // Reaches the ad service, which does not answer, so the reward count stays at 1.
  button->OnYesClick();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ad->rewards.size(), 1u) << "no free use left: the ad";

  // The free use was spent above; enabling sets the count back to 1, so the next click rewards
  // without an ad event.
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(button->freeCountForRefresh(), 1);
  button->OnYesClick();
  EXPECT_EQ(rewards, 2);
}

}  // namespace
