// The currency bar, the diamond-payment button, the ad part of the reward-ad popups and the
// ad-ticket icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/AdOrTick.h"
#include "app/CommonContentAd.h"
#include "app/EventDiamond.h"
#include "app/EventTick.h"
#include "app/GameCurrencys.h"
#include "app/IPrize.h"
#include "app/UseDiamondButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "tests/support/FakeAD.h"
#include "tests/support/FakeApp.h"

namespace {

using engine::GameObject;

// Points the engine at the tests' own content folder, so the windows opened below come from there
// and not from the game's content.
engine::EngineOptions FixtureOptions() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/tests/app/content";
  o.generatedContentDir = "";
  return o;
}

// An app service with a working balance, so a test can see both the change that was asked for and
// what is left afterwards.
struct WalletApp final : testing_support::FakeApp {
  int tickets = 0;
  int32_t ADTicket() override { return tickets; }
  // The first test stops at zero, so the count can't go negative. The second compares the value
  // before the decrement: with one ticket the call returns true and leaves none.
  bool UseADTicket() override { return tickets > 0 && tickets-- > 0; }
  void AddDiamond(int32_t cnt) override {
    // The base call comes first, then the balance moves by the same signed amount. A payment
    // arrives as a negative number: -30 takes 30 down to 0.
    FakeApp::AddDiamond(cnt);
    diamond += cnt;
  }
};

struct PrizeCount final : game::IPrize {
  int amount = 0;
  bool IsSkinUnlock(const std::string&) override { return false; }
  int GetPrizeAmount() override { return amount; }
};

/// An engine over the fixture windows, the window manager, the fake ad and app services.
class CurrencyBar : public ::testing::Test {
 protected:
  engine::Engine e{FixtureOptions()};
  // Declared after the engine, so destroyed before it. The core owns the bound services; the raw
  // pointers below only borrow them and are valid as long as it lives.
  engine::ServiceCore core;
  game::IUI* ui = nullptr;
  testing_support::FakeAD* ad = nullptr;
  WalletApp* app = nullptr;
  PrizeCount* prize = nullptr;

  void SetUp() override {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    // The fakes are bound before the run, so they can already be looked up while the providers
    // start. The window service is fetched only after the run has completed.
    ad = core.Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
    app = core.Bind<game::IApp>(std::make_unique<WalletApp>());
    prize = core.Bind<game::IPrize>(std::make_unique<PrizeCount>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ui = core.Get<game::IUI>();
    ASSERT_TRUE(ui);
  }

  // Sends an ad event on the default channel, with the placement used for both of its name fields.
  // The tests check the outcome straight after this call without an engine step, so listeners have
  // to react inside Publish.
  void Announce(game::ADStatus status, const std::string& place) {
    core.Events().Publish(engine::EventBus::kDefaultChannel,
                          game::ADEvent(place, place, {}, status, std::nullopt));
  }

  static engine::Button* NewButton(const std::string& name) {
    return GameObject::Create(name)->AddComponent<engine::Button>();
  }
  static engine::Label* NewLabel(const std::string& name) {
    return GameObject::Create(name)->AddComponent<engine::Label>();
  }
};

TEST_F(CurrencyBar, ADiamondPaymentAtTheExactPricePaysAndOneShortOpensTheShortageDialog) {
  struct Case {
    const char* name;
    int32_t held;
    bool paid;
  };
  // The price is 30. Holding 30 pays, leaves 0 and rewards once; holding 29 changes nothing and
  // opens the dialog.
  for (const Case c : {Case{"exact price", 30, true}, Case{"one short", 29, false}}) {
    SCOPED_TRACE(c.name);
    // Makes the rounds independent: a dialog left over from an earlier case would spoil the check
    // at the end. Closing takes the bare window name, while the existence check uses the full
    // path.
    ui->CloseUI("UIDiamondContext");
    app->diamond = c.held;
    app->diamonds.clear();
    auto* pay = GameObject::Create("Pay")->AddComponent<game::UseDiamondButton>();
    // The button and the label are assigned before InitInfo, which writes the price into the
    // label.
    pay->BtnDA = NewButton("BtnDA");
    pay->_TextAmount = NewLabel("Amount");
    int rewards = 0;
    pay->InitInfo(30, [&] { ++rewards; });
    EXPECT_EQ(pay->_TextAmount->text, "30");

    pay->BtnDA->onClick.Invoke();
    EXPECT_EQ(rewards, c.paid ? 1 : 0);
    EXPECT_EQ(app->diamonds, c.paid ? std::vector<int32_t>{-30} : std::vector<int32_t>{});
    EXPECT_EQ(app->diamond, c.paid ? 0 : c.held) << "the balance is kept when short";
    EXPECT_EQ(ui->IsExistUI("Prefabs/UI/UIDiamondContext"), !c.paid);
  }
}

TEST_F(CurrencyBar, TheAdPartClosesItsWindowAndGrantsOnceOnlyForItsOwnGivenPlacement) {
  // The window id must not be zero, which proves the window opened; otherwise the later check that
  // it is gone would mean nothing.
  ASSERT_NE(ui->OpenWindow(
                [] {
                  engine::UIOpenParams p;
                  p.name = "Prefabs/UI/UIShop.prefab";
                  return p;
                }(),
                {}),
            0u);
  auto* content = GameObject::Create("Content")->AddComponent<game::CommonContentAd>();
  content->BtnAd = NewButton("BtnAd");
  content->BtnNo = NewButton("BtnNo");
  int rewards = 0;
  int declines = 0;
  // The content object is not placed inside the window. The window name given here is what links
  // the two, and the placement name decides which ad events count.
  content->InitInfo("UIShop", "Resurgence", [&] { ++rewards; });
  content->SetOnNo([&] { ++declines; });

  // With a ticket in hand, the click must ask for the ad with the coupon flag set.
  app->tickets = 1;
  content->BtnAd->onClick.Invoke();
  ASSERT_EQ(ad->rewards.size(), 1u);
  EXPECT_EQ(ad->rewards[0].placeId, "Resurgence");
  EXPECT_TRUE(ad->rewards[0].useCoupon);

  // None of these may grant: the first two are for another placement, and the last two are for
  // this one but don't say GIVEN.
  Announce(game::ADStatus::GIVEN, "Double_Reward");
  Announce(game::ADStatus::GIVEN, "Double_Reward");
  Announce(game::ADStatus::CLOSE, "Resurgence");
  Announce(game::ADStatus::NOREADY, "Resurgence");
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIShop")) << "an unfinished ad leaves the window open";

  // The first event grants and closes the window. The repeated event and the later click on No
  // must both find the matter settled, leaving one reward and no decline.
  Announce(game::ADStatus::GIVEN, "Resurgence");
  Announce(game::ADStatus::GIVEN, "Resurgence");
  content->BtnNo->onClick.Invoke();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(declines, 0) << "a window that granted is not declined as well";
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIShop"));
}

TEST_F(CurrencyBar, TheNoButtonClosesTheWindowAndThenDeclines) {
  engine::UIOpenParams params;
  params.name = "Prefabs/UI/UITick.prefab";
  ui->OpenWindow(std::move(params), {});
  auto* content = GameObject::Create("Content")->AddComponent<game::CommonContentAd>();
  content->BtnNo = NewButton("BtnNo");
  // Starts as true so that a false value at the end proves two things: the decline callback ran,
  // and the window was already gone when it did.
  bool openWhenDeclined = true;
  content->InitInfo("UITick", "Add_Gold", [] {});
  content->SetOnNo([&] { openWhenDeclined = ui->IsExistUI("Prefabs/UI/UITick"); });
  content->BtnNo->onClick.Invoke();
  EXPECT_FALSE(openWhenDeclined);
  Announce(game::ADStatus::GIVEN, "Add_Gold");
  // The ad button was never assigned or clicked, so no ad may have been requested.
  EXPECT_TRUE(ad->rewards.empty());
}

TEST_F(CurrencyBar, TheBarShowsTheBalancesFollowsTheirEventsAndOpensTheShops) {
  app->diamond = 12;
  app->tickets = 3;
  prize->amount = 7;
  GameObject* bar = GameObject::Create("Bar");
  // The object stays inactive while its fields are filled, so the component first becomes enabled
  // with all labels and buttons in place. Activating it is what writes the balances.
  bar->SetActive(false);
  auto* currencies = bar->AddComponent<game::GameCurrencys>();
  currencies->HidePrize = true;
  currencies->_txtDiamondAmount = NewLabel("Diamonds");
  currencies->_txtVoucherAmount = NewLabel("Tickets");
  currencies->_txtPrizeAmount = NewLabel("Prizes");
  currencies->_Diamond = NewButton("Diamond");
  currencies->_Voucher = NewButton("Voucher");
  currencies->_Prize = NewButton("Prize");
  bar->SetActive(true);

  EXPECT_EQ(currencies->_txtDiamondAmount->text, "12");
  EXPECT_EQ(currencies->_txtVoucherAmount->text, "3");
  EXPECT_EQ(currencies->_txtPrizeAmount->text, "7");
  // Only the button is hidden; the prize amount was still written to its label above.
  EXPECT_FALSE(currencies->Prize()->gameObject()->activeSelf()) << "HidePrize";

  // The service still holds 12 diamonds and 3 tickets, so showing 40 and 0 proves that the bar
  // takes the numbers from the events.
  core.Events().Publish(engine::EventBus::kDefaultChannel, game::EventDiamond{40});
  core.Events().Publish(engine::EventBus::kDefaultChannel, game::EventTick{0});
  EXPECT_EQ(currencies->_txtDiamondAmount->text, "40");
  EXPECT_EQ(currencies->_txtVoucherAmount->text, "0");
  bar->SetActive(false);
  core.Events().Publish(engine::EventBus::kDefaultChannel, game::EventDiamond{99});
  EXPECT_EQ(currencies->_txtDiamondAmount->text, "40") << "a hidden bar hears nothing";

  // The bar is inactive by now, but invoking onClick directly still opens the windows, so the
  // click handlers must stay attached when it is hidden.
  currencies->Diamond()->onClick.Invoke();
  currencies->Voucher()->onClick.Invoke();
  currencies->Prize()->onClick.Invoke();
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIShop"));
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UITick"));
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIPrizeShop"));
}

TEST_F(CurrencyBar, TheTicketIconChangesOnlyWhenEnabledOrAfterAGivenAd) {
  GameObject* holder = GameObject::Create("Icon");
  // Kept inactive until the image and both sprites are set, because the icon picks its sprite on
  // being enabled.
  holder->SetActive(false);
  auto* icon = holder->AddComponent<game::AdOrTick>();
  icon->ImgAd = holder->AddComponent<engine::Image>();
  icon->SprAd = std::make_shared<engine::Sprite>();
  icon->SprTick = std::make_shared<engine::Sprite>();
  holder->SetActive(true);
  EXPECT_EQ(icon->ImgAd->sprite, icon->SprAd) << "no ticket: an ad";

  // Gaining a ticket changes nothing by itself, and neither does a closed ad. The GIVEN event that
  // follows refreshes the icon although its placement is an arbitrary name, so the icon doesn't
  // filter by placement.
  app->tickets = 1;
  Announce(game::ADStatus::CLOSE, "Resurgence");
  EXPECT_EQ(icon->ImgAd->sprite, icon->SprAd) << "no GIVEN, no refresh";
  Announce(game::ADStatus::GIVEN, "Anything");
  EXPECT_EQ(icon->ImgAd->sprite, icon->SprTick);
  // The ticket is gone again without any event; switching the object off and on makes the icon
  // look at the count anew.
  app->tickets = 0;
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(icon->ImgAd->sprite, icon->SprAd);
}

}  // namespace
