/*
 * Runs CompEx against real engine objects: greying UI and placing world points on a canvas.
 * SetEnable is given one button and must add an effect when there is none, while SetEffectEnable
 * is given the top of a tree and changes just the effects already there. Both are called with
 * false and then true on the same objects, so the second call has to undo the first. The position
 * test needs one engine frame between making the canvases and reading positions from them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "framework/CompEx.h"

using namespace engine;
using game::CompEx;

namespace {

TEST(CompEx, GreyingAButtonAndBackRestoresAllThree) {
  Engine engine;
  GameObject* go = RectTransform::Create("button")->gameObject();
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  // Without this check the effect found after SetEnable could have been there from the start, and
  // the test would no longer show that it was added.
  ASSERT_EQ(go->GetComponent<UIEffect>(), nullptr);

  CompEx::SetEnable(button, false);
  auto* effect = go->GetComponent<UIEffect>();
  ASSERT_NE(effect, nullptr) << "the effect is added when missing";
  EXPECT_EQ(effect->effectMode, UIEffectMode::Greyscale);
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_TRUE(UIEffect::GreysOut(go));

  CompEx::SetEnable(button, true);
  // A count is needed here: GetComponent returns one effect even if a second had been added by the
  // second call.
  EXPECT_EQ(go->GetComponents<UIEffect>().size(), 1u) << "the same effect is used again";
  EXPECT_EQ(effect->effectMode, UIEffectMode::None);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_FALSE(UIEffect::GreysOut(go));
}

TEST(CompEx, EffectEnableWalksActiveGraphicsAndTheirEffects) {
  Engine engine;
  RectTransform* root = RectTransform::Create("panel");
  auto* rootImage = root->gameObject()->AddComponent<Image>();
  auto* rootEffect = root->gameObject()->AddComponent<UIEffect>();
  RectTransform* icon = RectTransform::Create("icon", root);
  auto* iconImage = icon->gameObject()->AddComponent<Image>();
  auto* iconEffect = icon->gameObject()->AddComponent<UIEffect>();
  RectTransform* label = RectTransform::Create("label", root);
  auto* labelImage = label->gameObject()->AddComponent<Image>();  // no effect of its own
  RectTransform* hidden = RectTransform::Create("hidden", root);
  auto* hiddenImage = hidden->gameObject()->AddComponent<Image>();
  // Switched off before the first SetEffectEnable call, so its raycastTarget must keep the initial
  // true while the active images turn false.
  hidden->gameObject()->SetActive(false);

  CompEx::SetEffectEnable(root->gameObject(), false);
  EXPECT_EQ(rootEffect->effectMode, UIEffectMode::Greyscale);
  EXPECT_EQ(iconEffect->effectMode, UIEffectMode::Greyscale);
  EXPECT_EQ(label->gameObject()->GetComponent<UIEffect>(), nullptr) << "no effect is added";
  // The label is in this list although it has no effect: raycast blocking follows the image and
  // does not depend on a UIEffect being present.
  for (Image* i : {rootImage, iconImage, labelImage}) EXPECT_FALSE(i->raycastTarget);
  EXPECT_TRUE(hiddenImage->raycastTarget) << "inactive graphics are left alone";

  CompEx::SetEffectEnable(root->gameObject(), true);
  EXPECT_EQ(rootEffect->effectMode, UIEffectMode::None);
  EXPECT_EQ(iconEffect->effectMode, UIEffectMode::None);
  for (Image* i : {rootImage, iconImage, labelImage}) EXPECT_TRUE(i->raycastTarget);
  CompEx::SetEffectEnable(nullptr, false);  // nothing to do, no crash
}

TEST(CompEx, RootPositionPlacesAWorldPointOnTheCanvasRectangle) {
  Engine engine;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();  // 10 units a screen's height
  auto* overlay = RectTransform::Create("Overlay")->gameObject()->AddComponent<Canvas>();
  auto* onCamera = RectTransform::Create("On camera")->gameObject()->AddComponent<Canvas>();
  onCamera->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  onCamera->worldCamera = camera;
  GameObject* target = GameObject::Create("Target");
  engine.Step(1);  // the canvases take their places

  // An overlay canvas has no camera: the world point is the screen point, and the canvas's
  // middle is the screen's.
  target->transform()->SetPosition({540 + 100, 960 - 200, 0});
  // The middle of the screen is (540, 960), so the point (640, 760) lies 100 to the right of it
  // and 200 below.
  EXPECT_EQ(CompEx::RootPosition(target->transform(), overlay), Vec2(100, -200));
  // Through the camera: 1 unit is 192 reference pixels, and the origin is the screen's middle.
  target->transform()->SetPosition({1, -2, 0});
  // The camera shows 10 units over 1920 reference pixels, so x is 1 * 192 = 192 and y is -2 * 192
  // = -384. The projection works in floats, hence the tolerance.
  Vec2 local = CompEx::RootPosition(target->transform(), onCamera);
  EXPECT_NEAR(local.x, 192, 1e-2f);
  EXPECT_NEAR(local.y, -384, 1e-2f);

  // A missing target or a missing canvas gives the zero vector, which is also a valid result for a
  // point at the canvas's middle.
  EXPECT_EQ(CompEx::RootPosition(nullptr, overlay), Vec2(0, 0));
  EXPECT_EQ(CompEx::RootPosition(target->transform(), nullptr), Vec2(0, 0));
}

}  // namespace
