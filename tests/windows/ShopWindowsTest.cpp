// The shops from their shipped templates: the diamond shop's ad rows, the prize-token shop's
// purchase, ad reward and countdown, the ad-ticket tasks, the shortage dialog and the prize
// package.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DRShop.h"
#include "app/EventTick.h"
#include "app/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/InlineTable.h"
#include "tests/windows/ServiceWindows.h"
#include "windows/ShopItem.h"
#include "windows/TickItem.h"
#include "windows/UIDiamondContext.h"
#include "windows/UIPrizePackage.h"
#include "windows/UIPrizeShop.h"
#include "windows/UIShop.h"
#include "windows/UITick.h"

namespace {

using game::ShopItem;
using game::UIPrizeShop;
using shoptest::kMidnight;
using shoptest::ServiceWindows;

// A null component counts as not shown, so a check that something is hidden also passes when it is
// missing.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

struct Shops : ServiceWindows {
  // Stores the text unchecked, so that a test can leave a garbled time. It works before Start(),
  // because the fixture's constructor has already made the engine.
  void StoreStamp(const std::string& text) {
    engine::Preferences::Shared().SetString(UIPrizeShop::DB_KEY_AD_PRIZE, text);
  }
};

TEST_F(Shops, TheDiamondShopListsTheFreeRowsInAnyCaseOneAFrame) {
  // The table has to be added before Start(), which hands the tables over to the services. The
  // diamond_small row is there to be left out of the list.
  tables->Add(testing_support::TableFromText<game::cfg::Game::DTShop>(
      "game_dtshop",
      "Id:string\tAmount:int\tIcon:string\n"
      "diamond_small\t60\ticon_diamond_small\n"
      "free\t5\tad_diamond\n"
      "FREE\t7\tad_diamond\n"));
  Start();
  auto* shop = Open<game::UIShop>();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(game::GameManager::BlockItemClicked) << "the shop blocks item clicks";
  engine::Transform* list = shop->m_Container->transform();
  EXPECT_EQ(list->childCount(), 1u) << "one row the first frame";
  // With one row a frame, three frames would be enough for all three table rows, so a count of two
  // shows that diamond_small was skipped.
  e->Step(2);
  ASSERT_EQ(list->childCount(), 2u);

  auto* free = list->GetChild(0)->gameObject()->GetComponent<ShopItem>();
  auto* upper = list->GetChild(1)->gameObject()->GetComponent<ShopItem>();
  ASSERT_TRUE(free && upper);
  EXPECT_EQ(free->id(), "free");
  EXPECT_EQ(free->AmountText->text, "5");
  EXPECT_TRUE(Shown(free->ADIcon.Get()));
  EXPECT_FALSE(Shown(free->PriceText.Get())) << "exactly \"free\" shows the ad icon";
  EXPECT_EQ(upper->id(), "FREE");
  EXPECT_FALSE(Shown(upper->ADIcon.Get()));
  EXPECT_TRUE(Shown(upper->PriceText.Get()));
  EXPECT_EQ(upper->PriceText->text, "GET");
  EXPECT_FALSE(Shown(upper->prizeBuyButton.Get()));
  EXPECT_EQ(shop->adItem(), upper) << "the last ad row";

  EXPECT_FALSE(upper->diamondBuyButton->interactable) << "no ad diamonds offered";
  // The flag alone changes nothing on the open window; the button follows when an event for the
  // shop's own placement arrives.
  app->adDiamondEnable = true;
  Ad("Other");
  EXPECT_FALSE(upper->diamondBuyButton->interactable) << "another placement";
  Ad(game::GameConst::SHOP_AD);
  EXPECT_TRUE(upper->diamondBuyButton->interactable);

  shop->m_CloseButton->onClick.Invoke();
  e->Step(1);
  EXPECT_FALSE(IsOpen<game::UIShop>());
  EXPECT_FALSE(game::GameManager::BlockItemClicked);
}

TEST_F(Shops, PrizeTokensCostAHundredDiamondsAndTooFewOpenTheShortageDialog) {
  Start();
  auto* window = Open<UIPrizeShop>({std::any(true)});
  ASSERT_TRUE(window);
  ShopItem* entry = window->m_prizeItem.Get();
  ASSERT_TRUE(Shown(entry));
  // Read before buying, since a new amount is drawn after each purchase.
  const int32_t amount = entry->amount();
  EXPECT_GE(amount, 5);
  EXPECT_LE(amount, 8);
  EXPECT_FALSE(Shown(entry->diamondBuyButton.Get()));

  // One diamond short of the price: nothing may be taken or granted, and the dialog opens instead.
  app->diamond = 99;
  entry->prizeBuyButton->onClick.Invoke();
  e->Step(1);
  EXPECT_EQ(prize->GetPrizeAmount(), 0);
  EXPECT_TRUE(app->diamonds.empty());
  EXPECT_TRUE(IsOpen<game::UIDiamondContext>());
  // The dialog is closed here so that the later check tells whether the second purchase opened it
  // again.
  ui->CloseUI(std::string("UIDiamondContext"));
  e->Step(1);

  app->diamond = 100;
  entry->prizeBuyButton->onClick.Invoke();
  e->Step(1);
  EXPECT_EQ(prize->GetPrizeAmount(), amount);
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{-100});
  EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"100 100 2 Buy_diamondchest"});
  EXPECT_FALSE(IsOpen<game::UIDiamondContext>());
  EXPECT_FALSE(entry->prizeBuyButton->interactable) << "while the next amount is drawn";
  // 80 frames are 1.6 s, after which the draw of the next amount has ended and the button works
  // again.
  e->Step(80);
  EXPECT_TRUE(entry->prizeBuyButton->interactable);
  EXPECT_EQ(entry->AmountText->text, std::to_string(entry->amount()));
}

TEST_F(Shops, TheThirtiethTokenOfTheLockedCharacterClosesThePrizeShop) {
  Start();
  // Starts one token short of 30, so that a single ad reward reaches the limit.
  prize->TryGainPackagePrize(29, false);
  auto* window = Open<UIPrizeShop>();
  ASSERT_TRUE(window);
  Ad(UIPrizeShop::ad_prize, game::ADStatus::CLOSE);
  EXPECT_EQ(prize->GetPrizeAmount(), 29) << "only a watched ad pays";
  Ad(UIPrizeShop::ad_prize);
  EXPECT_EQ(prize->GetPrizeAmount(), 30);
  // The app clock stands at 10:00, where the fixture put it, so the stored time can be compared
  // exactly.
  EXPECT_EQ(UIPrizeShop::LastAdReward(), kMidnight + 10 * 3600) << "the reward's time is kept";
  e->Step(1);
  EXPECT_FALSE(IsOpen<game::UIPrizeShop>());
}

TEST_F(Shops, TheAdButtonWaitsAnHourAfterTheStoredReward) {
  // The same moment the fixture sets the app clock to, so the stamps below lie at exact distances
  // from it.
  const int64_t now = kMidnight + 10 * 3600;
  struct Case {
    const char* name;
    std::string stamp;
    bool ready;
    std::string shown;
  };
  // The wait shown is 3600 s minus the time since the stamp: 3599 s ago leaves 1 s, "00:01", while
  // 10 s ahead leaves 3610 s, "01:00:10". Hours appear just when there are some.
  const std::vector<Case> cases = {
      {"never", "0", true, ""},
      {"garbled, as never", "12ab", true, ""},
      {"empty, as never", "", true, ""},
      {"3599 s ago", std::to_string(now - 3599), false, "00:01"},
      {"an hour ago", std::to_string(now - 3600), true, ""},
      {"10 s ahead", std::to_string(now + 10), false, "01:00:10"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored before the window opens, so that each new window starts from its own stamp.
    StoreStamp(c.stamp);
    auto* window = Open<UIPrizeShop>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->m_BtnAd->interactable, c.ready);
    EXPECT_EQ(Shown(window->m_TxtDuraiton.Get()), !c.ready);
    if (!c.ready) {
      EXPECT_EQ(window->m_TxtDuraiton->text, c.shown);
    }
    window->Close();
    e->Step(1);
  }
}

TEST_F(Shops, TheCountdownEnablesTheAdButtonWhenTheHourIsOver) {
  // Leaves one second of the hour to wait.
  StoreStamp(std::to_string(kMidnight + 10 * 3600 - 3599));
  Start();
  auto* window = Open<UIPrizeShop>();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->m_BtnAd->interactable);
  // 55 frames are 1.1 s. The app clock stands still in this fixture, so it is the window's own
  // countdown over the frames that enables the button.
  e->Step(55);
  EXPECT_TRUE(window->m_BtnAd->interactable) << "a second later";
  EXPECT_FALSE(Shown(window->m_TxtDuraiton.Get()));
  app->adTicket = 1;
  window->m_BtnAd->onClick.Invoke();
  ASSERT_EQ(ad->rewards.size(), 1u);
  EXPECT_EQ(ad->rewards[0].placeId, "Puzzle");
}

TEST_F(Shops, TheTicketWindowShowsItsTasksInMinutesAndGrantsAFinishedTaskOnce) {
  Start();
  app->adTicket = 4;
  // Play time is kept in seconds and shown in whole minutes, so 90 reads as 1 of 30.
  quest->progress[game::cfg::Game::QuestType::GameTime] = 90;
  // More than the three ads asked for, to show that the text stops at the target.
  quest->progress[game::cfg::Game::QuestType::AD] = 5;
  auto* window = Open<game::UITick>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->m_TicketText->text, "4");
  EXPECT_EQ(app->playTime, std::vector<std::string>{"book"}) << "the play time is booked first";
  std::vector<game::TickItem*> offers;
  for (size_t i = 0; i < window->m_Container->transform()->childCount(); ++i)
    offers.push_back(window->m_Container->transform()
                         ->GetChild(i)
                         ->gameObject()
                         ->GetComponent<game::TickItem>());
  // The positions used below depend on this order: the ad task is third and the play time task
  // fourth.
  ASSERT_EQ(offers.size(), 4u);
  game::TickItem* ads = offers[2];
  game::TickItem* time = offers[3];
  ASSERT_TRUE(ads->Task && time->Task);
  EXPECT_EQ(time->TxtDec->text, "Minutes played: 1/30");
  EXPECT_FALSE(time->Btn->interactable);
  EXPECT_EQ(ads->TxtDec->text, "Ads watched: 3/3") << "capped at the target";
  EXPECT_FALSE(Shown(offers[0]->TxtDec.Get())) << "a diamond offer has no task text";
  ASSERT_TRUE(ads->Btn->interactable);

  ads->Btn->onClick.Invoke();
  EXPECT_EQ(app->tickets, std::vector<int32_t>{ads->RewardAmount});
  EXPECT_TRUE(quest->IsClaim(game::cfg::Game::QuestType::AD));
  // The button goes dead after the claim, which keeps a finished task from paying twice.
  EXPECT_FALSE(ads->Btn->interactable);

  app->adTicket = 5;
  // An open window follows the count through this event and need not be opened again.
  core->Events().Publish(engine::EventBus::kDefaultChannel, game::EventTick{5});
  EXPECT_EQ(window->m_TicketText->text, "5");
}

TEST_F(Shops, TheShortageDialogLeadsToTheShopOrCloses) {
  Start();
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "cancel");
    auto* dialog = Open<game::UIDiamondContext>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(game::GameManager::BlockItemClicked);
    (yes ? dialog->m_BtnYes : dialog->m_BtnCancel)->onClick.Invoke();
    e->Step(1);
    EXPECT_FALSE(IsOpen<game::UIDiamondContext>());
    EXPECT_EQ(IsOpen<game::UIShop>(), yes);
    // Closes the shop that the first pass opened, so that the second pass can see that cancelling
    // opens none.
    ui->CloseUI(std::string("UIShop"));
    e->Step(1);
  }
}

// The cases build on each other, as tokens carry over: 12, then 12 + 19 = 31, then still 31, of
// which the exchange leaves 1. They can't be reordered or run alone.
TEST_F(Shops, ThePrizePackageAnswersByItsButtonsAndExchangesThirtyTokens) {
  struct Case {
    const char* name;
    int addTokens;
    bool main;
    int32_t answer;
    const char* text;
    bool prizeShopOpens;
    bool exchanged;
  };
  const std::vector<Case> cases = {
      {"main with too few", 12, true, 1, "12/30", true, false},
      {"closed with enough", 19, false, 0, "Obtained", false, false},
      {"main with enough", 0, true, 1, "Obtained", false, true},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prize->TryGainPackagePrize(c.addTokens, false);
    const int held = prize->GetPrizeAmount();
    // The task stays open until a button is pressed: the main button answers 1 and closing answers
    // 0, whatever the number of tokens.
    engine::Task<int32_t> answer = game::UIPrizePackage::OpenSync();
    e->Step(3);
    auto* window = ui->GetUI<game::UIPrizePackage>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->m_TxtAmout->text, c.text);
    EXPECT_EQ(window->canGain(), held >= 30);
    (c.main ? window->m_BtnMain : window->m_BtnClose)->onClick.Invoke();
    e->Step(2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.answer);
    EXPECT_EQ(IsOpen<game::UIPrizeShop>(), c.prizeShopOpens);
    // Having enough tokens does not unlock the skin by itself: the second case holds 31 and
    // closes, and the skin stays locked until the main button is pressed in the third.
    EXPECT_EQ(prize->IsSkinUnlock(game::GameConst::Tote1LockKey), c.exchanged);
    EXPECT_EQ(prize->GetPrizeAmount(), c.exchanged ? held - 30 : held);
    // The case with too few tokens leads to the prize shop; closing it here keeps it out of the
    // next case's check.
    ui->CloseUI(std::string("UIPrizeShop"));
    e->Step(1);
  }
}

}  // namespace
