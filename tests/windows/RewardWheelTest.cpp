// The reward wheel: the roll of its prizes, the turn to the prize won, one grant per spin and the
// ad-doubled grant, over the shipped window and wheel atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/IAD.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "app/PlayerNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/service/EventBus.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/IUI.h"
#include "framework/XScaleButton.h"
#include "tests/support/FakeAD.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakePrize.h"
#include "tests/support/TestWindows.h"
#include "windows/UIADWheel.h"
#include "windows/UIWheelSlice.h"

namespace {

using game::UIADWheel;

// The draw function is passed in, so each case fixes the winner by hand. In the fourth case the
// draws 1, 2, 3, 9.5, 9.4, 1 make index 3 win, because the draws are compared as they stand and
// not as shares of their rates.
TEST(RewardWheelRoll, TheLargestDrawUpToEachRateWinsAndATieKeepsTheEarlierPrize) {
  struct Case {
    const char* name;
    std::vector<float> draws;  // in table order: diamond_5, prize_5, diamond_10, prize_3, ...
    size_t winner;
  };
  for (const Case& c : {
           // Each draw stays within its own rate, as a real one would: the rates are 60, 5, 20,
           // 10, 10 and 30 in table order.
           Case{"the first prize far ahead", {50, 4, 19, 9, 9, 29}, 0},
           Case{"the last prize ahead", {10, 4.9f, 19.9f, 9, 9, 29.9f}, 5},
           Case{"a tie stays with the earlier", {30, 0, 0, 0, 0, 30}, 0},
           Case{"a middle prize ahead", {1, 2, 3, 9.5f, 9.4f, 1}, 3},
           Case{"all zero", {0, 0, 0, 0, 0, 0}, 0},
       }) {
    std::vector<float> upTo;
    size_t next = 0;
    const size_t won = UIADWheel::Roll(UIADWheel::Prizes(), [&](float min, float max) {
      EXPECT_EQ(min, 0) << c.name;
      upTo.push_back(max);
      // at() throws on a seventh draw, so a Roll that asks too often fails the test instead of
      // reading past the list.
      return c.draws.at(next++);
    });
    EXPECT_EQ(won, c.winner) << c.name;
    // Comparing the whole list checks the number of draws and their order as well as the rates.
    EXPECT_EQ(upTo, (std::vector<float>{60, 5, 20, 10, 10, 30})) << c.name;
  }
}

// The turn is 5 * 360 plus target minus last. One more turn of 360 comes on top where the last
// angle is 100 or 300, but not where it is 0 or -20.
TEST(RewardWheelTurn, FiveTurnsAndTheDifferencePlusOneMoreTurnAfterAFirstSpin) {
  struct Case {
    float target, last, turn;
  };
  // Target 10 after 100 gives 1800 - 90 + 360 = 2070, while target 50 after -20 gives 1800 + 70 =
  // 1870.
  for (const Case& c : {Case{100, 0, 1900}, Case{10, 100, 2070}, Case{-20, 0, 1780},
                        Case{50, -20, 1870}, Case{300, 300, 2160}})
    EXPECT_FLOAT_EQ(UIADWheel::TurnAngle(c.target, c.last), c.turn)
        << c.target << " after " << c.last;
}

// The shipped wheel window over fakes of the app, ad and prize services.
class RewardWheel : public wintest::WindowTest {
 protected:
  RewardWheel() : WindowTest(wintest::ShippedContent()) {}

  // The base SetUp comes first because it prepares the core that the services are bound to. Bind
  // takes the fakes over, so the pointers kept here are borrowed.
  void SetUp() override {
    WindowTest::SetUp();
    app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    ad = core.Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
    prize = core.Bind<game::IPrize>(std::make_unique<testing_support::FakePrize>());
    // The atlas is put on the app before the window opens, so that the slices can find their icons
    // in it.
    app->wheelAtlas = engine::AssetDatabase::Load<engine::SpriteAtlas>(
        "Texture/Atlas/wheelAtlas.spriteatlas.atlas");
    ASSERT_TRUE(app->wheelAtlas);
    // The shower is shared by the whole program and captures this fixture, so TearDown has to take
    // it away again.
    game::PlayerNotices::SetTipShower([this](int32_t kind, const std::string& info) {
      tips.push_back(std::to_string(kind) + " " + info);
    });
    ui->OpenUI<UIADWheel>();
    e.Step(1);
    wheel = ui->GetUI<UIADWheel>();
    ASSERT_TRUE(wheel && wheel->m_BtnAd && wheel->m_BtnAdX2 && wheel->m_WheelSlicesParent);
  }

  // Plays the part of the ad service reporting a watched ad. This event is what starts a spin or
  // pays the double, so a test can call it without pressing a button first.
  void Given(const char* placement) {
    core.Events().Publish(engine::EventBus::kDefaultChannel,
                          game::ADEvent(placement, placement, {}, game::ADStatus::GIVEN, {}));
  }
  bool SpinShown() const { return wheel->m_BtnAd->gameObject()->activeSelf(); }
  bool DoubleShown() const { return wheel->m_BtnAdX2->gameObject()->activeSelf(); }
  // Diamonds and tokens granted so far, in order.
  std::vector<int> Granted() const {
    // Diamonds are put before tokens whatever the time of the grants, so the order in time holds
    // within one kind.
    std::vector<int> all(app->diamonds.begin(), app->diamonds.end());
    all.insert(all.end(), prize->duplicates.begin(), prize->duplicates.end());
    return all;
  }
  // The wheel's orientation as a clockwise angle in [0, 360).
  float Clockwise() const {
    // The rotation grows counterclockwise, hence the minus sign. fmod keeps the sign of its input:
    // a rotation of 90 gives -90, which the next line lifts to 270.
    const float a = std::fmod(-wheel->m_WheelSlicesParent->localRotation(), 360.f);
    return a < 0 ? a + 360 : a;
  }
  // Reseeds the generator so that the next spin wins a prize of the kind asked for.
  static void NextSpinWins(bool diamonds) {
    // Tries the seeds in turn with the same roll that the window makes. Nothing else may draw from
    // the generator between this call and the spin, or another prize may come up.
    for (uint32_t seed = 1;; ++seed) {
      engine::Random::InitState(seed);
      const size_t won = UIADWheel::Roll(UIADWheel::Prizes(), [](float min, float max) {
        return engine::Random::Range(min, max);
      });
      if (UIADWheel::Prizes()[won].second.IsDiamond == diamonds) {
        // The trial roll used up numbers, so the seed is set again for the spin to draw the same
        // ones.
        engine::Random::InitState(seed);
        return;
      }
    }
  }

  void TearDown() override { game::PlayerNotices::SetTipShower(nullptr); }

  testing_support::FakeApp* app = nullptr;
  // The toasts shown, as "kind text".
  std::vector<std::string> tips;
  testing_support::FakeAD* ad = nullptr;
  testing_support::FakePrize* prize = nullptr;
  UIADWheel* wheel = nullptr;
};

TEST_F(RewardWheel, TheSlicesShowThePrizesInTableOrder) {
  const char* amounts[] = {"x 5", "x 5", "x 10", "x 3", "x 20", "x 1"};
  size_t i = 0;
  for (engine::Transform* child : wheel->m_WheelSlicesParent->children()) {
    auto* slice = child->gameObject()->GetComponent<game::UIWheelSlice>();
    ASSERT_TRUE(slice && slice->itemSprite() && slice->itemText()) << child->gameObject()->name();
    // Keeps a seventh slice from reading past the six amounts.
    ASSERT_LT(i, 6u);
    EXPECT_EQ(slice->itemText()->text, amounts[i]);
    EXPECT_EQ(slice->itemSprite()->sprite,
              app->wheelAtlas->GetSprite(UIADWheel::Prizes()[i].second.IconName))
        << UIADWheel::Prizes()[i].first;
    ++i;
  }
  // Catches missing slices, which the loop alone would pass over in silence.
  EXPECT_EQ(i, 6u);
  EXPECT_TRUE(SpinShown());
  EXPECT_FALSE(DoubleShown());
}

TEST_F(RewardWheel, ASpinTurnsToItsPrizeForFiveSecondsGrantsItOnceAndOffersTheDouble) {
  NextSpinWins(true);
  // The click just asks for the ad; the wheel starts to turn when the ad is reported as given.
  wheel->m_BtnAd->button()->onClick.Invoke();
  ASSERT_EQ(ad->rewards.size(), 1u);
  EXPECT_EQ(ad->rewards[0].placeId, "Wheel");
  Given("Wheel");
  ASSERT_TRUE(wheel->selectData());
  const UIADWheel::WheelData won = *wheel->selectData();
  EXPECT_TRUE(wheel->spinning());
  EXPECT_FALSE(wheel->m_BtnAd->Interactable()) << "no second spin while the wheel turns";
  EXPECT_TRUE(SpinShown());

  // A frame is 0.02 s, so 245 frames make 4.9 s, and the ten after them reach 5.1 s.
  e.Step(245);  // just short of 5 s
  EXPECT_TRUE(Granted().empty()) << "nothing is granted before the wheel stops";
  EXPECT_TRUE(wheel->spinning());
  e.Step(10);
  EXPECT_FALSE(wheel->spinning());
  EXPECT_EQ(Granted(), std::vector<int>{won.Amount}) << "one grant for one spin";
  EXPECT_GE(wheel->lastAngle(), won.MinAngle);
  EXPECT_LE(wheel->lastAngle(), won.MaxAngle);
  // A prize's angle can be negative. It is brought into the range of Clockwise() before comparing:
  // -20 becomes 340.
  const float under = wheel->lastAngle() < 0 ? wheel->lastAngle() + 360 : wheel->lastAngle();
  EXPECT_NEAR(Clockwise(), under, 0.01f) << "the wheel stops at the prize's angle";
  EXPECT_FALSE(SpinShown());
  EXPECT_TRUE(DoubleShown());
  EXPECT_TRUE(wheel->m_BtnAd->Interactable());

  wheel->m_BtnAdX2->button()->onClick.Invoke();
  ASSERT_EQ(ad->rewards.size(), 2u);
  EXPECT_EQ(ad->rewards[1].placeId, "Wheel_Double");
  Given("Wheel_Double");
  EXPECT_EQ(Granted(), (std::vector<int>{won.Amount, 2 * won.Amount}))
      << "the double comes on top of the single grant";
  EXPECT_EQ(tips, (std::vector<std::string>{"0 x" + std::to_string(won.Amount),
                                            "0 x" + std::to_string(2 * won.Amount)}))
      << "each grant is toasted with the diamond icon";
  EXPECT_TRUE(SpinShown());
  EXPECT_FALSE(DoubleShown());

  // The next spin turns on from where the last one stopped, clockwise all the way: the frame by
  // frame turns add up to the whole turn.
  const float last = wheel->lastAngle();
  // The window sets lastAngle to the new target as soon as the spin starts, so the old angle has
  // to be read before this event.
  Given("Wheel");
  const float target = wheel->lastAngle();
  float turned = 0;
  float was = wheel->m_WheelSlicesParent->localRotation();
  for (int frame = 0; frame < 260; ++frame) {
    e.Step(1);
    const float now = wheel->m_WheelSlicesParent->localRotation();
    // Undoes a wrap of the rotation between two frames: from 10 to 350 the difference is -340,
    // which becomes a clockwise step of 20. This holds while the wheel turns less than 180 degrees
    // in a frame.
    float step = std::fmod(was - now, 360.f);
    if (step < -180) step += 360;
    if (step > 180) step -= 360;
    EXPECT_GE(step, -0.001f) << "frame " << frame;
    turned += step;
    was = now;
  }
  EXPECT_NEAR(turned, UIADWheel::TurnAngle(target, last), 0.1f);
  // The generator was not reseeded for this spin, so its prize may be of either kind and just the
  // number of grants is checked.
  EXPECT_EQ(Granted().size(), 3u);
}

TEST_F(RewardWheel, PrizeTokensComeFromThePrizeServiceAndARefusalGrantsNothing) {
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refused" : "granted");
    // Both passes use the same window and fakes, so the records of the first pass are emptied
    // before the second.
    prize->refuse = refuse;
    prize->duplicates.clear();
    tips.clear();
    NextSpinWins(false);
    Given("Wheel");
    e.Step(260);
    ASSERT_TRUE(wheel->selectData());
    EXPECT_TRUE(app->diamonds.empty());
    EXPECT_EQ(prize->duplicates,
              refuse ? std::vector<int>{} : std::vector<int>{wheel->selectData()->Amount});
    EXPECT_EQ(tips, refuse ? std::vector<std::string>{}
                           : std::vector<std::string>{"2 x" +
                                                      std::to_string(wheel->selectData()->Amount)});
    // Takes the offered double so that the next pass begins with a fresh spin. What it grants is
    // dropped by the clearing above.
    Given("Wheel_Double");
  }
}

TEST_F(RewardWheel, OtherPlacementsAndUndeliveredAdsDoNothingAndAClosedWheelGrantsNothing) {
  Given("Add_Item");
  core.Events().Publish(engine::EventBus::kDefaultChannel,
                        game::ADEvent("Wheel", "Wheel", {}, game::ADStatus::CLOSE, {}));
  EXPECT_FALSE(wheel->spinning());
  Given("Wheel");
  // Two seconds in, the wheel is still turning when the window is closed. The 300 frames after
  // that last 6 s, longer than a whole turn.
  e.Step(100);
  wheel->m_BtnCancel->button()->onClick.Invoke();
  e.Step(300);
  EXPECT_FALSE(ui->IsExistUI());
  EXPECT_TRUE(Granted().empty());
  Given("Wheel");  // the closed window no longer listens
  e.Step(300);
  EXPECT_TRUE(Granted().empty());
}

}  // namespace
