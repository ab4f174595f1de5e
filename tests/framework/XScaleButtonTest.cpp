/*
 * Checks an XScaleButton both as a pointer handler that tweens its object's scale and as a wrapper
 * around the engine Button beside it. Pointer events are sent to the widget directly, while clicks
 * are invoked on the engine Button and must come out of the wrapper. The last test leaves the
 * engine Button out.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "framework/CompEx.h"
#include "framework/XScaleButton.h"

using namespace engine;
using game::XScaleButton;

namespace {

struct ScaleButton : ::testing::Test {
  // Members are built in the order declared: the engine exists before the objects, and the Button
  // is in place before the widget that wraps it.
  Engine engine;
  GameObject* go = RectTransform::Create("btn")->gameObject();
  Image* image = go->AddComponent<Image>();
  Button* engineButton = go->AddComponent<Button>();
  XScaleButton* button = go->AddComponent<XScaleButton>();
  PointerEventData e;
};

TEST_F(ScaleButton, PressAndReleaseScaleOnUnscaledTime) {
  // With game time stopped, only a tween on unscaled time can still reach 1.05.
  Time::SetTimeScale(0);
  button->OnPointerDown(e);
  engine.Step(10);  // 0.2 s of real time
  EXPECT_NEAR(go->transform()->localScale().x, 1.05f, 1e-5) << "down";
  button->OnPointerUp(e);
  engine.Step(10);
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-5) << "up";

  // A release during the press tween jumps it to its end first.
  button->OnPointerDown(e);
  // One frame is 0.02 s, so the press tween is still running at the release. No frame follows
  // before the check, which shows that the jump to 1.05 happens inside `OnPointerUp`.
  engine.Step(1);
  button->OnPointerUp(e);
  EXPECT_NEAR(go->transform()->localScale().x, 1.05f, 1e-5);
}

TEST_F(ScaleButton, WrapsTheEngineButtonsClickAndInteractable) {
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  engineButton->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  EXPECT_FALSE(engineButton->interactable);
  EXPECT_FALSE(button->Interactable());

  game::CompEx::SetEnable(button, true);
  EXPECT_TRUE(engineButton->interactable);
  game::CompEx::SetEnable(button, false);
  EXPECT_FALSE(engineButton->interactable);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_TRUE(UIEffect::GreysOut(go));
}

TEST(ScaleButtonAlone, WithoutAnEngineButtonNothingBreaks) {
  Engine engine;
  auto* button = GameObject::Create("bare")->AddComponent<XScaleButton>();
  EXPECT_FALSE(button->Interactable());
  game::CompEx::SetEnable(button, false);
  // The step lets the destruction run as well, which must also cope with the absent button.
  Destroy(button->gameObject());
  engine.Step(1);
}

}  // namespace
