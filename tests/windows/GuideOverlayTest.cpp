// The guide window from the shipped template: where its hole goes, which taps it lets through,
// how the hole grows, and its message bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "progression/GuideBase.h"
#include "progression/GuideBehaviour.h"
#include "windows/UIGuide.h"

namespace {

using engine::Material;
using engine::Vec2;
using game::GuideType;

engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  return o;
}

// The shipped guide window over a title canvas with one button: 200 x 100, its lower-left
// corner at screen point (440, 1000).
struct Overlay : ::testing::Test {
  // Declared before the core, so it is built first and destroyed last; the services never outlive
  // the engine they run on.
  engine::Engine e{ShippedContent()};
  engine::ServiceCore core;
  game::UIGuide* window = nullptr;
  engine::Canvas* title = nullptr;
  engine::RectTransform* button = nullptr;

  // The setup is in the constructor, where the ASSERT macros can't be used, so the first test is
  // the one that checks the window for null.
  Overlay() {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    run.Result();
    game::IUI* ui = core.Get<game::IUI>();
    window = ui->GetUI<game::UIGuide>(ui->OpenUI<game::UIGuide>());
    engine::RectTransform* canvas = engine::RectTransform::Create("Title");
    title = canvas->gameObject()->AddComponent<engine::Canvas>();
    title->UpdatePlacement();
    button = engine::RectTransform::Create("Talent", canvas);
    // Anchors and pivot at the lower left make the anchored position the place of the button's
    // lower-left corner.
    button->SetAnchors({0, 0}, {0, 0});
    button->SetPivot({0, 0});
    button->SetSizeDelta({200, 100});
    button->gameObject()->AddComponent<engine::Image>();
    e.Step(1);
    // The button's corner on the screen, whatever the title canvas's own origin.
    engine::Vec3 corners[4];
    button->GetWorldCorners(corners);
    // corners[0] is the lower-left corner with the button still at position zero, so the
    // difference is the move it needs. If it read (-540, -960), the position would become (980,
    // 1960).
    button->SetAnchoredPosition(Vec2{440, 1000} - corners[0].xy());
    e.Step(1);
  }
  game::GuideBehaviour* panel() { return window->m_GuidePanel.Get(); }
  // A reference to the live material, so every call reads the values of that moment, also in the
  // middle of a growth.
  const Material& hole() { return *panel()->mask->sharedMaterial(); }
  // The name of the top-most object a tap at p reaches.
  std::string TapAt(Vec2 p) {
    auto hits = engine::UIRaycaster::RaycastAll(p);
    return hits.empty() ? "" : hits.front().gameObject->name();
  }
};

TEST_F(Overlay, StartsHiddenAndCatchesNothingUntilAStepShows) {
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(panel()->gameObject()->activeSelf());
  // An empty string means the tap reached nothing, neither the overlay nor a button.
  EXPECT_EQ(TapAt({100, 100}), "");
}

TEST_F(Overlay, TheHoleSitsOnTheTargetAndEachShapeSizesIt) {
  window->ShowGuide(title, button, GuideType::Rect, "", {});
  const game::GuideBase* shape = panel()->currentGuide();
  ASSERT_NE(shape, nullptr);
  // The overlay's canvas has its origin at the middle of the screen.
  EXPECT_EQ(hole().shader, Material::Shader::HoleRect);
  // The button's middle is at (440 + 100, 1000 + 50) = (540, 1050) on the screen. Taken from the
  // screen's middle at (540, 960), that is (0, 90).
  EXPECT_EQ(hole().GetVector(Material::kCenter), (engine::Vec4{0, 90, 0, 0}));
  // The sliders hold half sizes: 100 and 50 for a button of 200 x 100.
  EXPECT_FLOAT_EQ(hole().GetFloat(Material::kSliderX), 100);
  EXPECT_FLOAT_EQ(hole().GetFloat(Material::kSliderY), 50);
  EXPECT_EQ(panel()->handTrans->anchoredPosition(), (Vec2{0, 90})) << "the hand points at the hole";

  window->ShowGuide(title, button, GuideType::Circle, "", {});
  EXPECT_EQ(hole().shader, Material::Shader::HoleCircle);
  // The radius is half the rectangle's diagonal, about 111.8, so the circle runs through all four
  // corners.
  EXPECT_NEAR(hole().GetFloat(Material::kSlider), std::sqrt(100.0f * 100 + 50 * 50), 1e-3);
}

TEST_F(Overlay, TapsPassOnlyInsideTheTargetsRectangleForBothShapes) {
  struct Tap {
    Vec2 at;
    const char* reaches;
  };
  // (445, 995) lies outside the rectangle but inside the circle around it.
  const Tap table[] = {{{540, 1050}, "Talent"}, {{441, 1001}, "Talent"}, {{639, 1099}, "Talent"},
                       {{439, 1050}, "Panel"},  {{540, 1101}, "Panel"},  {{445, 995}, "Panel"},
                       {{100, 100}, "Panel"}};
  // The circle is only what the player sees; taps are judged by the rectangle. (445, 995) is about
  // 109.8 from the middle, within the radius of 111.8, but it lies 5 below the button's lower edge
  // and is caught.
  for (GuideType type : {GuideType::Rect, GuideType::Circle}) {
    window->ShowGuide(title, button, type, "", {});
    for (const Tap& t : table)
      EXPECT_EQ(TapAt(t.at), t.reaches) << int(type) << " at " << t.at.x << ", " << t.at.y;
  }
  window->HideGuide(101);
  EXPECT_EQ(TapAt({100, 100}), "") << "a hidden overlay catches nothing";
}

TEST_F(Overlay, AGrowingHoleEndsAtItsFinalSizeAndStops) {
  window->Guide(title, button, GuideType::Rect, 3, 0.5f);
  // The hole starts at the scale times its final half width: 3 x 100 = 300.
  EXPECT_FLOAT_EQ(hole().GetFloat(Material::kSliderX), 300);
  e.Step(13);  // 0.26 s
  const float half = hole().GetFloat(Material::kSliderX);
  // About halfway through the 0.5 s only the range is checked, so the test doesn't depend on the
  // curve of the shrinking.
  EXPECT_LT(half, 300);
  EXPECT_GT(half, 100);
  // Brings the total to 33 steps or 0.66 s, past the 0.5 s, so the size must be exact and no
  // longer change.
  e.Step(20);
  EXPECT_FLOAT_EQ(hole().GetFloat(Material::kSliderX), 100);
  EXPECT_FLOAT_EQ(hole().GetFloat(Material::kSliderY), 50);
  auto* rect = panel()->rectGuide.Get();
  EXPECT_FALSE(rect->isScaling);
  // The timer goes back to zero, ready for the next growth to start from its beginning.
  EXPECT_EQ(rect->timer, 0);

  window->Guide(title, button, GuideType::Circle, 2, 0.2f);
  // 12 steps are 0.24 s, just past the 0.2 s asked for.
  e.Step(12);
  EXPECT_NEAR(hole().GetFloat(Material::kSlider), std::sqrt(100.0f * 100 + 50 * 50), 1e-3);
  EXPECT_FALSE(panel()->circleGuide->isScaling);
}

TEST_F(Overlay, TheBubbleShowsOnlyWithATextAtItsScreenPoint) {
  window->ShowGuide(title, button, GuideType::Rect, "Each mode", {540, 760, 0});
  engine::GameObject* bubble = window->m_MsgContent.Get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(window->m_MsgText->text, "Each mode");
  // The point is given in screen coordinates and the bubble is placed from the screen's middle:
  // (540, 760) less (540, 960) is (0, -200).
  EXPECT_EQ(bubble->transform()->localPosition(), (engine::Vec3{0, -200, 0}));
  window->ShowGuide(title, button, GuideType::Rect);
  EXPECT_FALSE(bubble->activeSelf()) << "an empty message hides the bubble";
  window->HideGuide(102);
  EXPECT_FALSE(panel()->gameObject()->activeSelf());
}

}  // namespace
