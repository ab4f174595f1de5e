// Whole runs on the shipped game scene: every zone of the play list crossed through its exits, and
// the last zone's boss floor, whose last room holds the treasure that wins the run when tapped.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/InteractiveDungeonItem.h"
#include "run/Singleton.h"
#include "run/UIADGameEnd.h"
#include "tests/run/ShippedScene.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::DungeonEvent;
using game::GameManager;
using BattlePhase = game::GameFlowManager::BattlePhase;
using Floor = game::DungeonLevel::Floor;

class WinRun : public ::testing::Test {
 protected:
  WinRun() : data_(run_test::FreshDataFolder("pd-win-run")), e(run_test::ShippedContent(data_)) {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    run_ = core.Run();
    e.Step(1);
  }
  ~WinRun() override { std::filesystem::remove_all(data_); }

  bool StepUntil(const std::function<bool()>& done, int frames) {
    return run_test::StepUntil(e, done, frames);
  }

  game::DungeonRoom* RoomNamed(const std::string& eventName) {
    for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
      if (room->dungeonEvent && room->dungeonEvent->gameObject()->name() == eventName) return room;
    return nullptr;
  }

  void Walk(game::DungeonRoom* room) {
    const engine::Vec3 at = room->transform()->position();
    token->MoveTo(at.x, at.y, room);
  }

  game::DungeonRoom* RoomOf(DungeonEvent::DungeonEventType type) {
    for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
      if (room->dungeonEvent && room->dungeonEvent->dungeonEventType == type) return room;
    return nullptr;
  }

  /// The shipped game scene with a variant that ends with the run-end window, which this scene
  /// can show.
  void LoadGame() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm);
    auto* settings = engine::World::FindObjectOfType<game::Singleton>();
    ASSERT_TRUE(settings);
    settings->runType = engine::AssetDatabase::Load<game::RunType>("runtypes/Forgetful.json");
    ASSERT_TRUE(settings->runType);
    token = engine::World::FindObjectOfType<game::DungeonPlayer>();
    ASSERT_TRUE(token);
    flow = gm->gameFlowManager.Get();
    ASSERT_TRUE(flow);
  }

  /// Waits for a floor change in progress to end: the transition card, the new floor, the save
  /// and the map again take about 2.6 s.
  void AwaitNewFloor(int floorBefore) {
    ASSERT_TRUE(StepUntil([&] { return gm->floor_ > floorBefore; }, 900))
        << "no floor change from floor " << floorBefore;
    e.Step(170);
    ASSERT_FALSE(gm->travelling) << "the floor change from floor " << floorBefore << " did not end";
    ASSERT_FALSE(token->locked) << "the token is still held by the door of floor " << floorBefore;
  }

  /// Walks to the floor's exit; its door leads to the next floor.
  void TakeTheExit() {
    game::DungeonRoom* exit = RoomOf(DungeonEvent::DungeonEventType::Exit);
    ASSERT_TRUE(exit) << "floor " << gm->floor_ << " has no exit";
    const int floorBefore = gm->floor_;
    Walk(exit);
    AwaitNewFloor(floorBefore);
  }

  /// Walks to the floor's enemies (the boss on a boss floor), beats them and closes the loot offer.
  void BeatTheBoss() {
    game::DungeonRoom* boss = RoomOf(DungeonEvent::DungeonEventType::Enemy);
    ASSERT_TRUE(boss);
    Walk(boss);
    ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900))
        << "no boss battle on floor " << gm->floor_;
    // Some bosses leave others behind when they fall: strike until the battle is over.
    ASSERT_TRUE(run_test::StrikeDownTheEnemies(e, *gm));
    run_test::CloseTheLoot(e, *gm);
  }

  /// On the last floor: the treasure stands in its last room and no exit leads on; the figure
  /// walks there, the treasure is tapped through the pointer and the run ends won.
  void WinAtTheTreasure() {
    game::DungeonRoom* treasureRoom = RoomNamed("TreasureRoom");
    ASSERT_TRUE(treasureRoom) << "the last zone's boss floor has no treasure room";
    for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>()) {
      EXPECT_LE(room->transform()->position().x, treasureRoom->transform()->position().x)
          << "a room lies beyond the treasure";
      if (room->dungeonEvent) {
        EXPECT_NE(room->dungeonEvent->dungeonEventType, DungeonEvent::DungeonEventType::Exit)
            << "the run goes on past the treasure";
      }
    }
    BeatTheBoss();
    Walk(treasureRoom);
    game::InteractiveDungeonItem* treasure = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          treasure = engine::World::FindObjectOfType<game::InteractiveDungeonItem>();
          return treasure && !token->isMoving && !gm->travelling;
        },
        1500))
        << "the treasure room was not reached";
    e.Step(60);  // the figures scroll into place
    engine::Log::StartCapture();
    ASSERT_TRUE(treasure->winItem);
    run_test::TapWorld(e, treasure->transform()->position());
    ASSERT_TRUE(treasure->isOpen) << "a tap on the treasure does not reach it";
    EXPECT_FALSE(treasure->text) << "its label goes at the first tap";
    ASSERT_TRUE(gm->analyticsManager);
    EXPECT_EQ(gm->analyticsManager->parameterObject.runOutcome, "won");

    // The figure walks up and uses it; the shipped figure has no use animation, so the walk goes
    // on after the wait of an item use, and the run ends with the window of a won run.
    game::IUI* ui = core.Get<game::IUI>();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(StepUntil([&] { return !ui->FindUI("Prefabs/UI/UIADGameEnd").empty(); }, 600))
        << "the run did not end";
    const std::vector<std::string> log = engine::Log::StopCapture();
    EXPECT_FALSE(treasure->winItem->enabled()) << "the figure took the treasure";
    EXPECT_TRUE(flow->actionFinished) << "the combat flow is left ready";
    engine::Transform* figure = gm->PlayerFigure();
    ASSERT_TRUE(figure);
    EXPECT_GE(figure->position().x, treasure->transform()->position().x - 1.46f)
        << "the figure stands at the treasure";
    auto* end = ui->GetUI<game::UIADGameEnd>("UIADGameEnd");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->id(), 2) << "the win form";
    for (const std::string& line : log) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
  }

  std::filesystem::path data_;
  engine::Engine e;
  engine::ServiceCore core;
  engine::Task<void> run_;
  GameManager* gm = nullptr;
  game::DungeonPlayer* token = nullptr;
  game::GameFlowManager* flow = nullptr;
};

TEST_F(WinRun, TheTreasureInTheLastRoomOfTheLastZonesBossFloorWinsTheRun) {
  LoadGame();
  // The jump: the third floor of the play list's last zone, then the floor change to its boss.
  ASSERT_GE(gm->zonesPlayList.size(), 1u);
  gm->zoneNumber = int(gm->zonesPlayList.size()) - 1;
  ASSERT_FALSE(gm->zonesPlayList.back().zones.empty());
  ASSERT_TRUE(gm->SetLevel(gm->zonesPlayList.back().zones.front()));
  gm->dungeonLevel->currentFloor = Floor::third;
  gm->floor_ = 11;
  gm->travelling = true;  // as the token's walk through the exit door leaves it
  gm->StartRoutine(gm->NextLevel(0));
  AwaitNewFloor(11);
  ASSERT_EQ(gm->dungeonLevel->currentFloor, Floor::boss);
  EXPECT_EQ(gm->zoneNumber, int(gm->zonesPlayList.size()) - 1) << "still the last entry";
  WinAtTheTreasure();
}

TEST_F(WinRun, AWholeRunCrossesEveryZoneOfThePlayListThroughItsExitsToTheTreasure) {
  LoadGame();
  engine::Random::InitState(23);
  // The run opens on the normal run's fixed floor, whose exit lies past its fight.
  ASSERT_EQ(gm->dungeonLevel->currentFloor, Floor::intro);
  gm->ShowMap();
  e.Step(30);
  BeatTheBoss();
  if (HasFatalFailure()) return;
  TakeTheExit();
  if (HasFatalFailure()) return;

  std::vector<game::Zone> zones{gm->dungeonLevel->zone};
  const int lastEntry = int(gm->zonesPlayList.size()) - 1;
  for (int floorsLeft = 40; floorsLeft > 0; --floorsLeft) {
    SCOPED_TRACE("floor " + std::to_string(gm->floor_));
    if (zones.back() != gm->dungeonLevel->zone) zones.push_back(gm->dungeonLevel->zone);
    if (gm->zoneNumber == lastEntry && gm->dungeonLevel->currentFloor == Floor::boss) break;
    if (gm->dungeonLevel->currentFloor == Floor::boss) BeatTheBoss();
    if (HasFatalFailure()) return;
    TakeTheExit();
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(gm->zoneNumber, lastEntry) << "the run never reached the play list's last entry";
  ASSERT_EQ(gm->dungeonLevel->currentFloor, Floor::boss);
  // Door 0 leads to each entry's first zone; every floor of each was played.
  std::vector<game::Zone> expected;
  for (const auto& entry : gm->zonesPlayList) expected.push_back(entry.zones.front());
  EXPECT_EQ(zones, expected);
  int floors = 0;
  for (game::Zone zone : expected)
    floors += int(engine::World::FindObjectOfType<game::DungeonSpawner>()
                      ->GetDungeonLevel(zone)
                      ->floors.size());
  EXPECT_EQ(gm->floor_, floors)
      << "one floor change per floor before the last, and the opening one";
  WinAtTheTreasure();
}

}  // namespace
