// Prompt panels: the resting height by screen shape and the slide on the stepped clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"

using game::GameManager;

namespace {

// Checks where the director rests its prompt panel and how the panel slides there and away again.
// The height depends on the screen's shape: 770 from a height of 2.1 times the width upwards, 670
// below that. The slide tests fix the screen size first, then step the clock by hand and read the
// panel's anchored position.
TEST(PromptHeight, TallScreensRestThePromptHigher) {
  engine::Engine e;
  struct Case {
    int w, h;
    float y;
  };
  // The last two sizes sit on either side of the limit: 2100 / 1000 is 2.1 and gets 770, 2099 /
  // 1000 is 2.099 and gets 670.
  for (const Case& c : {Case{1080, 2400, 770}, Case{1080, 1920, 670}, Case{1000, 2100, 770},
                        Case{1000, 2099, 670}}) {
    engine::Screen::SetDeviceSize(c.w, c.h);
    EXPECT_EQ(GameManager::PromptRestingHeight(), c.y) << c.w << "x" << c.h;
  }
}

class Prompts : public ::testing::Test {
 protected:
  Prompts() {
    // This shape gives a resting height of 670, the target of the slide below.
    engine::Screen::SetDeviceSize(1080, 1920);
    auto* panel = engine::GameObject::Create("Prompt");
    panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetAnchoredPosition({0, 1500});
    auto* text = engine::GameObject::Create("Text", panel->transform());
    textRect = text->AddComponent<engine::RectTransform>();
    textRect->SetAnchoredPosition({0, 99});
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->promptTrans = panel->transform();
    gm->promptText = text->AddComponent<engine::Label>();
    gm->PromptTextY = -30;
  }

  // As a member it is constructed before the constructor's body runs, so the objects made there
  // already have their engine.
  engine::Engine e;
  engine::RectTransform* panelRect = nullptr;
  engine::RectTransform* textRect = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(Prompts, SlideEasesInAndLandsOnTheTargetAfterHalfASecond) {
  gm->PlayPromptText("Take 2 items");
  EXPECT_EQ(gm->promptText->text, "Take 2 items");
  EXPECT_EQ(textRect->anchoredPosition(), (engine::Vec2{0, -30}));
  // Each frame covers a growing share of what is left: big steps first, small ones near the end.
  float last = panelRect->anchoredPosition().y;
  std::vector<float> steps;
  for (int frame = 0; frame < 20; ++frame) {
    e.Step(1, 0.02f);
    const float y = panelRect->anchoredPosition().y;
    steps.push_back(last - y);
    last = y;
  }
  EXPECT_GT(last, 670) << "not there after 0.4 s";
  EXPECT_GT(steps.front(), steps.back());
  for (float step : steps) EXPECT_GT(step, 0);
  // Ten more frames bring the clock from 0.4 s to 0.6 s, past the half second, so the position
  // must equal the target exactly.
  e.Step(10, 0.02f);
  EXPECT_EQ(panelRect->anchoredPosition(), (engine::Vec2{0, 670})) << "there after 0.6 s";
}

TEST_F(Prompts, HidingWithoutAPanelSlidesTheMainPanel) {
  auto* tutorial = engine::GameObject::Create("Tutorial");
  auto* tutorialRect = tutorial->AddComponent<engine::RectTransform>();
  tutorialRect->SetAnchoredPosition({0, 550});
  panelRect->SetAnchoredPosition({0, 670});
  // The null panel stands for the director's own prompt; the tutorial's panel is there to show
  // that it is left alone.
  gm->StartRoutine(gm->HidePromptText(nullptr, 1500));
  e.Step(40, 0.02f);
  EXPECT_EQ(panelRect->anchoredPosition(), (engine::Vec2{0, 1500}));
  EXPECT_EQ(tutorialRect->anchoredPosition(), (engine::Vec2{0, 550}));
}

}  // namespace
