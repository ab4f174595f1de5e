/*
 * Exercises the GameEx and ImageEx helpers: the panel scale tween, cash texts, button titles, list
 * shuffling, sprite digits and image alpha. Tests that need scene objects build an Engine first
 * and, for tweens, advance it by hand in frames of 0.02 s. Logged errors are read back by putting
 * the call between Log::StartCapture and Log::StopCapture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameEx.h"
#include "framework/ImageEx.h"

using namespace engine;
using game::GameEx;

namespace {

TEST(GameEx, PanelScaleTweenReachesItsEndOnUnscaledTimeAndThenCompletes) {
  struct Case {
    bool show;
    float end;
  };
  for (Case c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
    Engine engine;
    Time::SetTimeScale(0);  // a paused game still pops its panels
    Transform* panel = GameObject::Create("panel")->transform();
    // The 5 s passed as the delay is longer than the whole test, so the task can complete below
    // only if that delay is not waited for.
    Task<void> task = GameEx::DoPanelContentScaleTween(panel, c.show, 5.0f, 0.3f);
    if (c.show) {
      EXPECT_FLOAT_EQ(panel->localScale().x, 0.5f) << "showing starts at half size";
    }
    engine.Step(10);  // 0.2 s
    EXPECT_FALSE(task.IsCompleted()) << c.show;
    const float mid = panel->localScale().x;
    EXPECT_GT(mid, c.show ? 0.5f : 0.0f) << c.show;
    // The upper bound for showing lies above 1, which leaves the easing room to overshoot before
    // it settles.
    EXPECT_LT(mid, c.show ? 1.2f : 1.0f) << c.show;
    engine.Step(10);  // 0.4 s: done (the delay is not waited)
    EXPECT_TRUE(task.IsCompleted()) << c.show;
    EXPECT_FLOAT_EQ(panel->localScale().x, c.end) << c.show;
    EXPECT_FLOAT_EQ(panel->localScale().y, c.end) << c.show;
  }
}

TEST(GameEx, PanelScaleTweenEndsItsTaskWhenThePanelIsDestroyed) {
  Engine engine;
  GameObject* panel = GameObject::Create("panel");
  Task<void> task = GameEx::DoPanelContentScaleTween(panel->transform(), false, 0, 1.0f);
  engine.Step(5);
  Destroy(panel);
  // Ten frames are 0.2 s of a 1 s tween, so completion here can come only from the panel's
  // destruction, not from the tween reaching its end.
  engine.Step(5);
  EXPECT_TRUE(task.IsCompleted()) << "a window awaiting its hide never hangs";
}

TEST(GameEx, CashTextsUseDotAndCommaWhateverTheLocale) {
  EXPECT_EQ(GameEx::FormatNormalCash(1234.6f), "1,235");
  EXPECT_EQ(GameEx::FormatNormalCash(0), "0");
  EXPECT_EQ(GameEx::FormatCash(1234.5f, false, "$"), "1,234.50");
  // The flag puts the symbol in front of everything, the minus sign included; with false the
  // symbol is left out.
  EXPECT_EQ(GameEx::FormatCash(-3.25f, true, "$"), "$-3.25");
  EXPECT_EQ(GameEx::ToLan("abc"), "abc");
}

// Records the last text it was given, so the test can see what SetTitle_TM wrote through the
// ITextDisplay interface.
class Label final : public Component, public ITextDisplay {
 public:
  std::string shown;
  void SetDisplayedText(const std::string& text) override { shown = text; }
};

TEST(GameEx, SetTitleWritesTheTitleChildOrLogsTheButtonsName) {
  Engine engine;
  Transform* btn = GameObject::Create("BtnClaim")->transform();
  Transform* title = GameObject::Create("title", btn)->transform();
  auto* label = title->gameObject()->AddComponent<Label>();
  GameEx::SetTitle_TM(btn, "Claim");
  EXPECT_EQ(label->shown, "Claim");

  Transform* bare = GameObject::Create("BtnBare")->transform();
  Log::StartCapture();
  GameEx::SetTitle_TM(bare, "Claim");
  const std::vector<std::string> lines = Log::StopCapture();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("BtnBare 不存在名为 title 的子物体") != std::string::npos;
  })) << "the button's name, then the exact text";
}

TEST(GameEx, UpsetListKeepsEveryElementOnce) {
  Engine engine;
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> upset = GameEx::UpsetList(list);
  // Only the contents are compared: a shuffle may return any order, even the one it was given.
  EXPECT_TRUE(std::is_permutation(upset.begin(), upset.end(), list.begin(), list.end()));
  EXPECT_TRUE(GameEx::UpsetList(std::vector<int>{}).empty());
}

}  // namespace

namespace {

TEST(ImageEx, SpriteDigitsAndAlpha) {
  // The flag puts sprite 10 in front; the digits follow from the highest down, and the inner zero
  // is kept.
  EXPECT_EQ(game::ImageEx::ToSpriteNum(205, true), "<sprite=10><sprite=2><sprite=0><sprite=5>");
  EXPECT_EQ(game::ImageEx::ToSpriteNum(0, false), "<sprite=0>");
  Log::StartCapture();
  EXPECT_EQ(game::ImageEx::ToSpriteNum(-3, true), "");
  EXPECT_FALSE(Log::StopCapture().empty()) << "a negative number is refused aloud";

  Engine engine;
  auto* image = RectTransform::Create("img")->gameObject()->AddComponent<Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  game::ImageEx::SetAlpha(image, 0.25f);
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

}  // namespace
