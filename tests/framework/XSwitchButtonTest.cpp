/*
 * Checks that an XSwitchButton forwards its engine Button's clicks and that `SetDown` and `SetUp`
 * each change three things together: the sprite, the graphic's raycast target and the button's
 * interactable flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/XSwitchButton.h"

using namespace engine;

namespace {

TEST(XSwitchButton, DownAndUpSwapTheLookAndTheTouch) {
  Engine engine;
  GameObject* go = RectTransform::Create("switch")->gameObject();
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  auto* sw = go->AddComponent<game::XSwitchButton>();
  auto tex = std::make_shared<Texture>(4, 4);
  sw->Graphic = image;
  // Both sprites are cut from one texture but are separate objects with different rectangles, so
  // comparing `image->sprite` tells which look is shown.
  sw->UpSpr = Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
  sw->DownSpr = Sprite::Create(tex, {2, 2, 2, 2}, {0.5f, 0.5f}, 100);
  int clicks = 0;
  sw->OnClick.AddListener([&] { ++clicks; });
  // Invoked while still interactable, before `SetDown` turns that off.
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1) << "the wrapped button's click";

  sw->SetDown();
  EXPECT_EQ(image->sprite, sw->DownSpr);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_FALSE(button->interactable);
  sw->SetUp();
  EXPECT_EQ(image->sprite, sw->UpSpr);
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_TRUE(button->interactable);
}

}  // namespace
