/*
 * Checks that an XToggle shows one of two child objects according to `Toggle`, and that a click
 * only calls the handler. The owner has to call `Toggle` itself to change the state.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "framework/XToggle.h"

using namespace engine;

namespace {

TEST(XToggle, ShowsOneLookAndLeavesTheStateToItsOwner) {
  Engine engine;
  GameObject* root = GameObject::Create("toggle");
  GameObject* on = GameObject::Create("on", root->transform());
  GameObject* off = GameObject::Create("off", root->transform());
  auto* toggle = root->AddComponent<game::XToggle>();
  toggle->On = on;
  toggle->Off = off;
  toggle->Toggle(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  toggle->Toggle(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  int calls = 0;
  PointerEventData e;
  toggle->AddHandler([&] { ++calls; });
  // The two handlers add different amounts, so 10 means only the second ran; 11 would mean both
  // did.
  toggle->AddHandler([&] { calls += 10; });  // replaces the first
  toggle->OnPointerClick(e);
  EXPECT_EQ(calls, 10);
  // Still false from the last `Toggle(false)`.
  EXPECT_FALSE(toggle->IsOn()) << "a click does not switch";
  toggle->RemoveHandler();
  toggle->OnPointerClick(e);
  EXPECT_EQ(calls, 10);

  toggle->Off = nullptr;  // without the second look only `On` changes
  toggle->Toggle(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_TRUE(toggle->IsOn());
}

}  // namespace
