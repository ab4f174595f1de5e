// The revive window over the shipped game scene: it takes the taps aimed at what lies under it,
// and its own buttons still answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommonContentAd.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIKit.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/UIADRevive.h"
#include "tests/run/ShippedScene.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::GameManager;
using ViewingTop = GameManager::ViewingTop;

class ReviveWindow : public ::testing::Test {
 protected:
  ReviveWindow()
      : data_(run_test::FreshDataFolder("pd-revive-window")), e(run_test::ShippedContent(data_)) {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    run_ = core.Run();
    e.Step(1);
  }
  ~ReviveWindow() override { std::filesystem::remove_all(data_); }

  void SetUp() override {
    // In play the window canvas is made by the introduction window, before the game scene's
    // canvas; of two canvases of one order the later one is in front.
    auto* kit = core.Get<engine::UIKit>();
    ASSERT_TRUE(kit);
    kit->canvas();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm);
    player = engine::World::FindObjectOfType<game::Player>();
    ASSERT_TRUE(player && player->stats);
  }

  // The player falls to 0 with one paid revive left; the window that offers it.
  game::UIADRevive* Die() {
    player->ADReviveTimes = 0;
    player->ReviveTimes = 1;
    player->stats->health = 0;
    e.Step(3);
    game::IUI* ui = core.Get<game::IUI>();
    return ui ? ui->GetUI<game::UIADRevive>("Prefabs/UI/UIADRevive") : nullptr;
  }

  // A tap on the middle of a canvas object.
  void TapCentre(engine::GameObject* g) {
    const auto [a, b] = run_test::ScreenCorners(g);
    run_test::PlayPointer(
        e, "tap " + std::to_string((a.x + b.x) / 2) + " " + std::to_string((a.y + b.y) / 2) + "\n",
        4);
  }

  std::filesystem::path data_;
  engine::Engine e;
  engine::ServiceCore core;
  engine::Task<void> run_;
  GameManager* gm = nullptr;
  game::Player* player = nullptr;
};

TEST_F(ReviveWindow, TheMapButtonUnderItDoesNotSwitchTheView) {
  ASSERT_TRUE(gm->mapButton && gm->mapButton->activeInHierarchy());
  ASSERT_EQ(gm->viewingTop, ViewingTop::inventory);
  ASSERT_TRUE(Die());
  TapCentre(gm->mapButton.Get());
  e.Step(30);
  EXPECT_EQ(gm->viewingTop, ViewingTop::inventory) << "the tap reached the map button";
}

TEST_F(ReviveWindow, AMapRoomUnderItDoesNotSendTheToken) {
  // A floor of the first zone, as a run's first floor is built.
  auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
  ASSERT_TRUE(spawner);
  engine::Random::InitState(11);
  spawner->StartRoutine(spawner->SpawnChambers(gm->zoneNumber));
  e.Step(60);
  gm->ShowMap();
  e.Step(30);
  auto* token = engine::World::FindObjectOfType<game::DungeonPlayer>();
  game::DungeonRoom* fight = nullptr;
  for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
    if (room->dungeonEvent &&
        room->dungeonEvent->dungeonEventType == game::DungeonEvent::DungeonEventType::Enemy)
      fight = room;
  ASSERT_TRUE(token && fight);
  ASSERT_TRUE(Die());
  const engine::Vec3 before = token->transform()->position();
  run_test::TapWorld(e, fight->transform()->position());
  e.Step(60);
  EXPECT_FALSE(token->isMoving) << "the tap reached the room";
  EXPECT_EQ(token->transform()->position(), before);
}

TEST_F(ReviveWindow, ItsOwnButtonStillAnswers) {
  game::UIADRevive* window = Die();
  ASSERT_TRUE(window && window->m_Content && window->m_Content->BtnNo);
  TapCentre(window->m_Content->BtnNo->gameObject());
  e.Step(3);
  EXPECT_TRUE(gm->dead) << "the decline did not reach the run director";
}

}  // namespace
