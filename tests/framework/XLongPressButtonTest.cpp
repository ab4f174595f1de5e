/*
 * Drives an XLongPressButton through pointer events and fixed frames of game time. The fixture
 * records click, release and long-press callbacks, and `Press` plays a whole press so that a test
 * needs only its duration. Further tests cover pausing the counts and the scale shown while
 * pressed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "framework/XLongPressButton.h"

using namespace engine;
using game::XLongPressButton;

namespace {

struct LongPress : ::testing::Test {
  Engine engine;
  GameObject* go = GameObject::Create("button");
  XLongPressButton* button = nullptr;
  std::vector<int> counts;
  int clicks = 0, ups = 0;
  PointerEventData e;

  void SetUp() override {
    // Set before the component is added, since the widget's own scale can be read from it as soon
    // as `AddComponent` returns.
    go->transform()->SetLocalScale({2, 2, 2});  // as a template might scale it
    button = go->AddComponent<XLongPressButton>();
    button->IsUseAudio = false;
    button->LongPressHandler = [this](int n) { counts.push_back(n); };
    button->OnClick() = [this] { ++clicks; };
    button->UpHandler() = [this] { ++ups; };
    engine.Step(1);
  }
  // Holds the press for `seconds` of game time in frames of 0.01 s, then releases it.
  void Press(float seconds, bool leave = false) {
    button->OnPointerDown(e);
    // Rounded rather than cut off: a float quotient may land just below a whole number, which
    // would lose a frame. 1.25 s gives 125 frames.
    engine.Step(int(std::lround(seconds / 0.01f)), 0.01f);
    if (leave) button->OnPointerExit(e);
    button->OnPointerUp(e);
  }
};

TEST_F(LongPress, AShortPressClicksAndAHeldOneCountsInstead) {
  Press(0.5f);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(counts.empty());
  // The release falls between the third count near 1.2 s and a fourth that would be due near 1.3
  // s, so a small timing error cannot change the result.
  Press(1.25f);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3})) << "at about 1.0, 1.1 and 1.2 s";
  EXPECT_EQ(clicks, 1) << "a long press is no click";
  EXPECT_EQ(ups, 2) << "every release is told";
  engine.Step(50, 0.01f);
  EXPECT_EQ(counts.size(), 3u) << "the release stops the calls";
}

TEST_F(LongPress, LeavingTheWidgetGivesNoClick) {
  Press(0.3f, true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 1);
}

TEST_F(LongPress, APauseSkipsCountsThatThenResume) {
  button->OnPointerDown(e);
  engine.Step(105, 0.01f);  // 1.05 s: count 1 given
  ASSERT_EQ(counts, std::vector<int>{1});
  bool resumed = false;
  button->TempPauseLongPress(0.3f, [&] { resumed = true; });
  // 28 frames are 0.28 s, just short of the 0.3 s pause; the next 20 go well past its end.
  engine.Step(28, 0.01f);
  EXPECT_EQ(counts, std::vector<int>{1}) << "nothing while paused";
  engine.Step(20, 0.01f);
  EXPECT_TRUE(resumed);
  ASSERT_GE(counts.size(), 2u);
  EXPECT_EQ(counts[1], 2) << "the count goes on where it stopped";
  button->OnPointerUp(e);
}

TEST_F(LongPress, AScaledWidgetComesBackToItsOwnScale) {
  button->LongPressHandler = nullptr;
  button->OnPointerDown(e);
  engine.Step(30, 0.01f);
  // 1.2 times the widget's own scale of 2 gives 2.4.
  EXPECT_NEAR(go->transform()->localScale().x, 2.4f, 1e-4) << "the target times its own scale";
  button->OnPointerUp(e);
  engine.Step(30, 0.01f);
  const Vec3 s = go->transform()->localScale();
  EXPECT_NEAR(s.x, 2.0f, 1e-4);
  EXPECT_NEAR(s.y, 2.0f, 1e-4);
  EXPECT_NEAR(s.z, 2.0f, 1e-4);
}

TEST(LongPressScale, AZeroScaleCountsAsOne) {
  Engine engine;
  GameObject* go = GameObject::Create("flat");
  go->transform()->SetLocalScale({0, 0, 0});
  // The pressed scale is a multiple of this one, so a zero kept here would leave the widget at
  // zero size whatever the target.
  EXPECT_EQ(go->AddComponent<XLongPressButton>()->initScale(), (Vec3{1, 1, 1}));
}

}  // namespace
