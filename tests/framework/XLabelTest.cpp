/*
 * Builds small label hierarchies and checks that an XLabel binds to what it finds there. The
 * engine Button on its own object drives the clicks, which reach listeners added through the
 * label, while `Icon` and `Title` come from the children.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/XLabel.h"

using namespace engine;

namespace {

TEST(XLabel, FindsItsIconAndTitleAndManagesTheButtonsListeners) {
  Engine engine;
  GameObject* go = RectTransform::Create("label")->gameObject();
  auto* button = go->AddComponent<Button>();
  RectTransform* icon = RectTransform::Create("icon", go->transform());
  auto* image = icon->gameObject()->AddComponent<Image>();
  RectTransform* title = RectTransform::Create("title", go->transform());
  auto* text = title->gameObject()->AddComponent<Label>();
  // The label is added last because its references are checked straight after `AddComponent`, so
  // the children must already exist.
  auto* label = go->AddComponent<game::XLabel>();
  EXPECT_EQ(label->Icon.Get(), image);
  EXPECT_EQ(label->Title.Get(), text);

  int a = 0, b = 0;
  ListenerId first = label->AddListener([&] { ++a; });
  label->AddListener([&] { ++b; });
  button->onClick.Invoke();
  label->RemoveListener(first);
  // The second invoke reaches only the remaining listener, hence a = 1 and b = 2.
  button->onClick.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  label->RemoveAllListeners();
  button->onClick.Invoke();
  EXPECT_EQ(b, 2);

  label->Active(false);
  EXPECT_FALSE(go->activeSelf());
  label->Active(true);
  EXPECT_TRUE(go->activeSelf());
}

TEST(XLabel, WithoutChildrenOrButtonNothingBreaks) {
  Engine engine;
  auto* label = RectTransform::Create("bare")->gameObject()->AddComponent<game::XLabel>();
  EXPECT_FALSE(label->Icon);
  EXPECT_FALSE(label->Title);
  // An id of 0 means that no listener was added, as there is no button to hold it.
  EXPECT_EQ(label->AddListener([] {}), 0u);
  label->RemoveListener(1);
  label->RemoveAllListeners();
}

}  // namespace
