// The diamond window over its shipped template: the day's ads left, never below 0, and the ad's
// five diamonds given once.
#include "windows/UIADAddDiamond.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "engine/core/Transform.h"
#include "engine/service/EventBus.h"
#include "engine/text/Label.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"
#include "tests/support/TestWindows.h"

namespace {

// Replaces the day's ad count with a settable number and counts how often an ad is used up.
// Everything else, the recorded diamonds included, comes from the base fake.
struct CountingApp final : testing_support::FakeApp {
  int adsToday = 0;
  int used = 0;
  int32_t ADDiamondTimes() override { return adsToday; }
  void UseAdToAddDiamond() override { ++used; }
};

class DiamondWindow : public wintest::WindowTest {
 protected:
  DiamondWindow() : WindowTest(wintest::ShippedContent()) {}
  void SetUp() override {
    WindowTest::SetUp();
    // Both fakes are bound after the base fixture is set up and before a window is opened, so the
    // window finds them.
    app = core.Bind<game::IApp>(std::make_unique<CountingApp>());
    analysis = core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
  }
  game::UIADAddDiamond* Open() {
    auto* window = ui->GetUI<game::UIADAddDiamond>(ui->OpenUI<game::UIADAddDiamond>());
    e.Step(1);
    return window;
  }
  CountingApp* app = nullptr;
  testing_support::FakeAnalysis* analysis = nullptr;
};

TEST_F(DiamondWindow, TheAdsLeftTodayNeverGoBelowZero) {
  struct Case {
    int adsToday;
    const char* shown;
  };
  // Five ads a day less those used: 4 leaves 1, 5 leaves 0, and 7 still shows 0 where plain
  // subtraction would give -2.
  for (const Case c : {Case{0, "Remaining today:5"}, Case{4, "Remaining today:1"},
                       Case{5, "Remaining today:0"}, Case{7, "Remaining today:0"}}) {
    SCOPED_TRACE(c.adsToday);
    app->adsToday = c.adsToday;
    game::UIADAddDiamond* window = Open();
    ASSERT_TRUE(window && window->m_TxtTimes);
    EXPECT_EQ(window->m_TxtTimes->text, c.shown);
    // Closed after each case, so the next opening works out its text from the new count.
    window->Close();
    e.Step(1);
  }
}

TEST_F(DiamondWindow, AWatchedAdGivesFiveDiamondsOnceAndTheLightTurnsWhileOpen) {
  game::UIADAddDiamond* window = Open();
  ASSERT_TRUE(window && window->m_light);
  e.Step(50);  // one second: a fifth of a turn
  // A fifth of a turn clockwise is -72 degrees. Adding 360 before the remainder gives 288 whether
  // the engine reports -72 or 288.
  const float turned = std::fmod(window->m_light->localRotation() + 360, 360.f);
  EXPECT_NEAR(turned, 288, 2) << "turning clockwise";
  // The same reward event is sent twice, and the second must neither pay again nor use up another
  // ad.
  for (int i = 0; i < 2; ++i)
    core.Events().Publish(
        engine::EventBus::kDefaultChannel,
        game::ADEvent("Evolution", "Evolution", {}, game::ADStatus::GIVEN, std::nullopt));
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{5});
  EXPECT_EQ(app->used, 1);
  EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"5 0 1 watch_ad"});
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIADAddDiamond"));
}

}  // namespace
