// Windows whose opener awaits an answer: the first answer counts, and a window that goes
// without one answers its declined value, however it went.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/UIAnswerWindow.h"
#include "framework/WindowClassRegistry.h"
#include "tests/support/TestWindows.h"

namespace {

using wintest::WindowTest;

// A two-way question over the fixture's UIOption template; it declines with -1.
class UIChoice final : public game::UIAnswerWindow<int> {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIOption.prefab";
  std::string UIName() const override { return "UIChoice"; }
  UIChoice() : UIAnswerWindow<int>(-1) {}
  using UIAnswerWindow<int>::Answer;
};

PD_REGISTER_WINDOW(UIChoice);

struct Opened {
  engine::Task<int> answer;
  UIChoice* window = nullptr;
};

// Opens a choice by its class and lets the kit answer the open.
Opened OpenChoice(WindowTest& t) {
  Opened o{UIChoice::OpenSync<UIChoice>({}, -2)};
  t.e.Step(2);
  o.window = t.ui->GetUI<UIChoice>("UIOption");
  return o;
}

TEST_F(WindowTest, TheFirstAnswerReachesTheOpenerAndLaterOnesAreIgnored) {
  Opened o = OpenChoice(*this);
  ASSERT_TRUE(o.window);
  EXPECT_FALSE(o.answer.IsCompleted());
  EXPECT_TRUE(o.window->Answer(1));
  EXPECT_FALSE(o.window->Answer(0)) << "a second answer is ignored";
  o.window->Close();
  e.Step(1);
  ASSERT_TRUE(o.answer.IsCompleted());
  EXPECT_EQ(o.answer.Result(), 1) << "nor does the close after an answer change it";
}

TEST_F(WindowTest, AWindowThatGoesWithoutAnAnswerDeclines) {
  const std::function<void(WindowTest&, UIChoice&)> ways[] = {
      [](WindowTest& t, UIChoice&) { t.ui->CloseUI("UIOption"); },
      [](WindowTest&, UIChoice& w) { w.Close(); },
      [](WindowTest&, UIChoice& w) { engine::Destroy(w.gameObject()); },
  };
  for (size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(i);
    Opened o = OpenChoice(*this);
    ASSERT_TRUE(o.window);
    ways[i](*this, *o.window);
    e.Step(1);
    ASSERT_TRUE(o.answer.IsCompleted()) << "the opener must not wait for ever";
    EXPECT_EQ(o.answer.Result(), -1);
  }
}

TEST_F(WindowTest, AWindowThatCannotOpenAnswersTheOpenersFallback) {
  engine::Task<int> byName =
      game::UIAnswerWindow<int>::OpenSync("Prefabs/UI/UINone.prefab", {}, -2);
  // A template whose window does not answer (no answering class) counts as declined as well.
  engine::Task<int> noAnswer =
      game::UIAnswerWindow<int>::OpenSync("Prefabs/UI/UIShop.prefab", {}, -3);
  e.Step(3);
  ASSERT_TRUE(byName.IsCompleted());
  EXPECT_EQ(byName.Result(), -2);
  ASSERT_TRUE(noAnswer.IsCompleted());
  EXPECT_EQ(noAnswer.Result(), -3);
}

}  // namespace
