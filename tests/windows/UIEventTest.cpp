// The event window over the shipped template: the run director opens it for a room event's panel;
// it hides and shows the panel on "EventToggle", keeps the map button idle, and closes once the
// panel is gone.
#include <gtest/gtest.h>

#include "app/EventToggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/service/EventBus.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "run/GameManager.h"
#include "tests/support/TestWindows.h"
#include "windows/UIEvent.h"

namespace {

using game::UIEvent;

// Checks how the event window lives and dies with the panel placed inside it. SetUp gives the
// GameManager a map button before any window opens, GetEventParent opens the window and returns
// the object that a panel is to be parented to, and Toggle publishes the event that hides or shows
// the content. The window follows its panel from frame to frame, so the tests step the engine
// after adding or destroying one.
class EventWindow : public wintest::WindowTest {
 protected:
  EventWindow() : WindowTest(wintest::ShippedContent()) {}

  void SetUp() override {
    WindowTest::SetUp();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    mapButton = engine::GameObject::Create("Map Button")->AddComponent<engine::Button>();
    gm->mapButton = mapButton->gameObject();
    e.Step(1);
  }

  void Toggle(bool show) {
    core.Events().Publish(engine::EventBus::kDefaultChannel, game::EventToggle{show});
  }

  game::GameManager* gm = nullptr;
  engine::Button* mapButton = nullptr;
};

TEST_F(EventWindow, HostsOnePanelAfterItsMaskAndClosesWhenThePanelIsGone) {
  engine::GameObject* parent = gm->GetEventParent();
  ASSERT_TRUE(parent);
  UIEvent* window = ui->GetUI<UIEvent>("UIEvent");
  ASSERT_TRUE(window) << "the window manager attached no UIEvent to the window opened by name";
  EXPECT_EQ(window->gameObject(), parent);
  ASSERT_TRUE(window->m_Mask);
  // The mask is child 0, so a panel added under the same parent comes after it and can be told
  // apart from it.
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), window->m_Mask.Get());
  EXPECT_EQ(gm->GetEventParent(), parent) << "an open event window takes the next panel too";
  EXPECT_FALSE(mapButton->interactable);

  auto* panel = engine::GameObject::Create("Panel", parent->transform());
  // The window finds the panel by itself in these frames; no call hands it over.
  e.Step(2);
  EXPECT_EQ(window->child(), panel);
  Toggle(false);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(window->m_Mask->activeSelf());
  Toggle(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(window->m_Mask->activeSelf());

  e.Step(3);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIEvent")) << "the window stays while its panel does";
  engine::Destroy(panel);
  e.Step(2);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIEvent"));
  EXPECT_TRUE(mapButton->interactable) << "the map can be used again";
}

TEST_F(EventWindow, WaitsForItsPanelWhileOnlyTheMaskIsThere) {
  ASSERT_TRUE(gm->GetEventParent());
  // No panel has been seen yet, so ten frames without one must not count as a panel that is gone.
  e.Step(10);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIEvent"));
}

}  // namespace
