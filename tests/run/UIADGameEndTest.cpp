// The run-end window over its shipped template: its reward by floor and talent, the ad's double,
// the play time it books, and one return to the menu after a won run.
#include "run/UIADGameEnd.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/CommonContentAd.h"
#include "app/IPrize.h"
#include "engine/service/EventBus.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "tests/run/RunEndWorld.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakeQuest.h"
#include "tests/support/FakeTalent.h"

namespace {

using game::UIADGameEnd;
using run_test::RunEndWorld;

// Records the multiplier of each withdrawal. The pending amount is not reduced, so a second
// withdrawal shows up as another entry in the list.
struct LevelPrize final : game::IPrize {
  int pending = 0;
  std::vector<int> withdrawn;
  bool IsSkinUnlock(const std::string&) override { return false; }
  int GetPrizeAmount() override { return 0; }
  int GetLevelPrizeAmount() override { return pending; }
  int WithdrawLevel(int multi) override {
    withdrawn.push_back(multi);
    return multi * pending;
  }
};

struct EndWorld {
  // Declared first because members are initialized in order and those below bind their services
  // into its core. The core receives ownership of each service; the pointers kept here are for
  // setting up and reading the fakes.
  RunEndWorld w;
  testing_support::FakeApp* app =
      w.core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
  testing_support::FakeAnalysis* analysis =
      w.core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
  testing_support::FakeTalent* talent =
      w.core.Bind<game::ITalent>(std::make_unique<testing_support::FakeTalent>());
  testing_support::FakeQuest* quest =
      w.core.Bind<game::IQuest>(std::make_unique<testing_support::FakeQuest>());
  LevelPrize* prize = w.core.Bind<game::IPrize>(std::make_unique<LevelPrize>());

  UIADGameEnd* Open(int id, int floor) {
    // The floor is set before the window opens, since the reward and floor text are worked out
    // from it. The id travels as the window's only argument.
    w.gm->floor_ = floor;
    UIADGameEnd* window = w.ui->GetUI<UIADGameEnd>(w.ui->OpenUI<UIADGameEnd>({std::any(id)}));
    w.Step();
    return window;
  }
  // Stands in for a finished ad by publishing its reward as given for the named place.
  void Watched(const std::string& place) {
    w.core.Events().Publish(engine::EventBus::kDefaultChannel,
                            game::ADEvent(place, place, {}, game::ADStatus::GIVEN, std::nullopt));
  }
};

TEST(RunEndWindow, TheRewardIsTwoDiamondsAFloorPassedRaisedByTheTalentAndTheAdDoublesThat) {
  struct Case {
    const char* name;
    int id, floor, talentBonus;
    bool watched;
    int reward;
    std::vector<int32_t> paid;
  };
  // With id 0 the current floor was not passed: floor 6 pays for five floors, 5 * 2 = 10, and
  // floor 1 pays 0. With other ids it counts, so floor 6 pays 12. A talent bonus of 3 on floor 3
  // gives 6 + 3 = 9, which the ad turns into 18.
  const Case cases[] = {
      {"a death on floor 1", 0, 1, 0, false, 0, {0}},
      {"the treasure on floor 6", 2, 6, 0, false, 12, {12}},
      {"a death on floor 6 does not count it", 0, 6, 0, false, 10, {10}},
      {"the talent's bonus", 1, 3, 3, false, 9, {9}},
      {"the ad doubles the talent-raised reward", 1, 3, 3, true, 9, {18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndWorld t;
    // The bonus and the pending prize must be in place before opening, as the window's texts
    // already show the results.
    t.talent->bonus[game::cfg::Game::StatsType::Diamond] = c.talentBonus;
    t.prize->pending = 2;
    UIADGameEnd* window = t.Open(c.id, c.floor);
    ASSERT_TRUE(window && window->m_Content && window->m_TxtDA);
    EXPECT_EQ(window->rewardDiamond, c.reward);
    EXPECT_EQ(window->m_TxtDA->text, std::to_string(c.reward));
    EXPECT_EQ(window->m_TxtFloor->text, std::to_string(c.floor));
    EXPECT_EQ(window->m_TxtPrize->text, "2");
    EXPECT_EQ(window->m_TitleFail->activeSelf(), c.id == 0);
    EXPECT_EQ(window->m_TitleSuc->activeSelf(), c.id != 0);
    EXPECT_EQ(t.quest->levelsCompleted, 1);
    if (c.watched) {
      t.Watched("Resurgence");
      EXPECT_TRUE(t.app->diamonds.empty()) << "another placement's reward";
      t.Watched("Double_Reward");
      // The repeated reward must change nothing: one payment, one withdrawal and one report are
      // expected below.
      t.Watched("Double_Reward");
    } else {
      window->m_Content->BtnNo->onClick.Invoke();
    }
    EXPECT_EQ(t.app->diamonds, c.paid) << "paid once";
    // The level prize follows the same choice as the diamonds, withdrawn with multiplier 2 after
    // the ad and 1 otherwise.
    EXPECT_EQ(t.prize->withdrawn, std::vector<int>{c.watched ? 2 : 1});
    ASSERT_EQ(t.analysis->diamondEvents.size(), 1u);
    // The amount reported is the one paid, after doubling. A reward of 0 is still paid and
    // reported.
    EXPECT_EQ(t.analysis->diamondEvents[0], std::to_string(c.paid[0]) + " 0 1 game_completed");
  }
}

TEST(RunEndWindow, ItBooksThePlayTimeAndOnlyAWonRunOffersItAsTheVariantsBest) {
  for (int id : {0, 2}) {
    SCOPED_TRACE(id);
    EndWorld t;
    // The fraction is dropped, not rounded: 75.6 becomes 75 seconds, recorded as 75 and shown as
    // 0h1m15s.
    t.app->lifeTime = 75.6f;
    UIADGameEnd* window = t.Open(id, 4);
    ASSERT_TRUE(window);
    // The record is made after the game is booked and before the time is cleared; a lost run, id
    // 0, skips it.
    const std::vector<std::string> booked =
        id == 0 ? std::vector<std::string>{"book game", "clear"}
                : std::vector<std::string>{"book game", "record 0 75", "clear"};
    EXPECT_EQ(t.app->playTime, booked);
    EXPECT_EQ(window->m_TxtDuration->text, "0h1m15s");
  }
}

TEST(RunEndWindow, AWonRunReturnsToTheMenuOnceAndALostOneOnlyByItsButton) {
  struct Case {
    const char* name;
    int id;
    bool menuButton;
    std::vector<std::string> procedures;
  };
  // Collecting after a won run leads to the menu by itself, while after a lost one it only closes
  // the window.
  const Case cases[] = {
      {"won, collected", 2, false, {"MainMenu"}},
      {"won, the main-menu button", 1, true, {"MainMenu"}},
      {"lost, collected", 0, false, {}},
      {"lost, the main-menu button", 0, true, {"MainMenu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndWorld t;
    UIADGameEnd* window = t.Open(c.id, 2);
    ASSERT_TRUE(window && window->m_BtnMainMenu);
    if (c.menuButton)
      window->m_BtnMainMenu->onClick.Invoke();
    else
      window->m_Content->BtnNo->onClick.Invoke();
    // Several frames pass so that a second return to the menu would have time to appear in the
    // list.
    t.w.Step(3);
    EXPECT_TRUE(t.w.ui->FindUI("Prefabs/UI/UIADGameEnd").empty());
    EXPECT_EQ(t.app->procedures, c.procedures);
    // The list holds an entry even for a payment of zero, so its size tells whether a payment was
    // made, not how large it was.
    EXPECT_EQ(t.app->diamonds.size(), c.menuButton ? 0u : 1u) << "the menu button pays nothing";
  }
}

}  // namespace
