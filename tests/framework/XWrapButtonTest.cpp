/*
 * Checks the three XWrapButton kinds, first for what they share and then for the fade and fall
 * effects. Each widget sits beside an engine Button, whose clicks it passes on, while pointer
 * events sent to the widget start its tweens. Engine steps then move those tweens to known points
 * where alpha or position is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/XAudioButton.h"
#include "framework/XFadeButton.h"
#include "framework/XFallButton.h"

using namespace engine;

namespace {

struct WrapButtons : ::testing::Test {
  Engine engine;
  PointerEventData e;
  // The engine Button goes on first so that the widget added by the test finds one to wrap.
  GameObject* Make(const char* name) {
    GameObject* go = RectTransform::Create(name)->gameObject();
    go->AddComponent<Button>();
    return go;
  }
};

TEST_F(WrapButtons, EveryKindPassesTheEngineButtonsClicksOnUntilDestroyed) {
  GameObject* fade = Make("fade");
  GameObject* fall = Make("fall");
  GameObject* audio = Make("audio");
  std::vector<game::XWrapButton*> buttons{fade->AddComponent<game::XFadeButton>(),
                                          fall->AddComponent<game::XFallButton>(),
                                          audio->AddComponent<game::XAudioButton>()};
  int clicks = 0;
  for (game::XWrapButton* b : buttons) {
    b->OnClick().AddListener([&] { ++clicks; });
    b->button()->onClick.Invoke();
    b->SetInteractable(false);
    EXPECT_FALSE(b->button()->interactable);
  }
  EXPECT_EQ(clicks, 3);

  Button* engineButton = fall->GetComponent<Button>();
  // Only the widget component is destroyed. Its object and engine Button live on, so the next
  // invoke would still reach a listener left behind.
  Destroy(buttons[1]);
  engine.Step(1);
  engineButton->onClick.Invoke();
  EXPECT_EQ(clicks, 3) << "a destroyed widget no longer listens";
}

TEST_F(WrapButtons, FadeDimsEveryRendererAndComesBack) {
  GameObject* go = Make("fade");
  // The renderers sit on objects of their own, so they outlive `go` and can be read after it is
  // destroyed.
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  auto* button = go->AddComponent<game::XFadeButton>();
  button->Renderers = {a, b};
  engine.Step(1);

  button->OnPointerDown(e);
  EXPECT_FLOAT_EQ(a->color.a, 1) << "starts from the up colour";
  engine.Step(3);  // 0.06 s of 0.122, linear
  // About 0.49 of the way from 1 to 0.666, which is an alpha near 0.836.
  EXPECT_NEAR(a->color.a, 1 - (1 - 0.666f) * 0.06f / 0.122f, 0.02f);
  // Ten frames are 0.2 s, more than the 0.062 s left.
  engine.Step(10);
  EXPECT_NEAR(a->color.a, 0.666f, 1e-4);
  EXPECT_NEAR(b->color.a, 0.666f, 1e-4);

  button->OnPointerDown(e);  // a second press starts over rather than fighting the first
  button->OnPointerUp(e);
  engine.Step(10);
  EXPECT_NEAR(a->color.a, 1, 1e-4);
  EXPECT_NEAR(b->color.a, 1, 1e-4);

  button->OnPointerDown(e);
  Destroy(go);
  engine.Step(10);  // the tween ends with its object
  // The press began from alpha 1 and no frame ran before the object was destroyed. A tween still
  // alive would have reached 0.666 by now.
  EXPECT_NEAR(a->color.a, 1, 1e-4);
}

TEST_F(WrapButtons, FallSinksFromItsRestingPlaceAndReturnsThere) {
  GameObject* go = Make("fall");
  go->transform()->SetLocalPosition({10, 50, 0});
  auto* button = go->AddComponent<game::XFallButton>();
  // The resting place is checked after one frame, with the position set beforehand.
  engine.Step(1);
  EXPECT_EQ(button->origin(), (Vec3{10, 50, 0}));

  button->OnPointerDown(e);
  engine.Step(10);
  EXPECT_NEAR(go->transform()->localPosition().y, 46, 1e-4);
  // Pressed again mid-way back: it sinks to the same depth, never deeper.
  button->OnPointerUp(e);
  // 0.04 s into the return the button is still below its resting place. A sink measured from there
  // would end under 46; measured from the origin it ends at 50 - 4 = 46.
  engine.Step(2);
  button->OnPointerDown(e);
  engine.Step(10);
  EXPECT_NEAR(go->transform()->localPosition().y, 46, 1e-4);
  button->OnPointerUp(e);
  engine.Step(10);
  EXPECT_NEAR(go->transform()->localPosition().y, 50, 1e-4);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10);
}

}  // namespace
