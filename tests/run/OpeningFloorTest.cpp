// A normal run started from the menu on the shipped game scene, headless: its short first floor
// of fixed rooms, the fight on it, and the exit to the first zone's first floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/save/SaveFile.h"
#include "items/Item2.h"
#include "progression/RunType.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::DungeonEvent;
using game::GameManager;
using game::TutorialManager;
using BattlePhase = game::GameFlowManager::BattlePhase;
using EventType = DungeonEvent::DungeonEventType;
using Floor = game::DungeonLevel::Floor;

class OpeningFloor : public run_test::ShippedScenePlay {
 protected:
  OpeningFloor() : ShippedScenePlay("pd-opening-floor") {}
  void TearDown() override { engine::Log::StopCapture(); }
};

TEST_F(OpeningFloor, ARunFromTheMenuPlaysTheFixedFirstFloorToTheZonesFirstFloor) {
  engine::Log::StartCapture();
  // The menu's start of a run once the tutorial is done: character 0, the standard variant.
  auto* settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
  settings->characterNumber = 0;
  settings->SetCharacterFromNumber();
  settings->completedTutorial = true;
  settings->runType = engine::AssetDatabase::Load<game::RunType>("runtypes/Standard.json");
  ASSERT_TRUE(settings->runType);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  e.Step(10);
  GameManager* gm = GameManager::Instance.Get();
  auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
  auto* token = engine::World::FindObjectOfType<game::DungeonPlayer>();
  ASSERT_TRUE(gm && tutorial && token);

  // The fixed rooms alone, on the opening floor, with the token on their start and the first
  // zone's opening group in the fight; the tutorial's rooms and steps are out of the way.
  EXPECT_EQ(tutorial->playType, TutorialManager::PlayType::release);
  EXPECT_EQ(tutorial->tutorialSequence, TutorialManager::TutorialSequence::trulyDone);
  EXPECT_FALSE(tutorial->tutorialRooms);
  EXPECT_EQ(gm->dungeonLevel->currentFloor, Floor::intro);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::DungeonRoom>().size(), 5u);
  EXPECT_FALSE(engine::World::FindWithTag("PlayerSpawn")) << "the spawn marker was used up";
  game::DungeonRoom* fight = RoomWith(EventType::Enemy);
  game::DungeonRoom* exit = RoomWith(EventType::Exit);
  ASSERT_TRUE(fight && exit);
  ASSERT_FALSE(fight->dungeonEvent->itemsToSpawn.empty()) << "the fight has no enemies";
  EXPECT_EQ(fight->dungeonEvent->itemsToSpawn[0]->name(), "Slime");
  const engine::Vec3 start = tutorial->tovikanRooms->transform()->Find("Start")->position();
  EXPECT_NEAR(token->transform()->position().x, start.x, 0.01f);
  EXPECT_NEAR(token->transform()->position().y, start.y, 0.01f);
  EXPECT_FALSE(engine::World::FindObjectsOfType<game::Item2>().empty()) << "the kit came";
  EXPECT_TRUE(engine::SaveFile::Open().Get("playedBefore", false));

  // Opening the map snaps a stray token back onto its room and marks the events it can reach.
  token->transform()->SetPosition(start + engine::Vec3{0.4f, -0.3f, 0});
  const game::DungeonRoom* nearest = token->FindClosestRoom();
  ASSERT_TRUE(nearest);
  auto* fightLook =
      fight->dungeonEvent->gameObject()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_TRUE(fightLook);
  fightLook->SetEnabled(false);
  // To the fight, and past it to the exit.
  gm->ShowMap();
  // The map slides with both on it.
  EXPECT_NEAR(token->transform()->position().x, nearest->transform()->position().x, 1e-4f);
  EXPECT_NEAR(token->transform()->position().y, nearest->transform()->position().y, 1e-4f);
  EXPECT_TRUE(fightLook->enabled());
  e.Step(30);
  Walk(token, fight);
  game::GameFlowManager* flow = gm->gameFlowManager.Get();
  ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900))
      << "no battle in the fight room";
  ASSERT_TRUE(run_test::StrikeDownTheEnemies(e, *gm)) << "the battle did not end";
  run_test::CloseTheLoot(e, *gm);

  const engine::Ref<game::DungeonRoom> oldExit(exit);
  game::Door* door = WalkToDoor(token, exit);
  ASSERT_TRUE(door) << "the exit was not reached";
  ASSERT_TRUE(GoThrough(door, *gm, 1)) << "the door led nowhere";
  EXPECT_FALSE(oldExit) << "the fixed rooms went with the floor";
  EXPECT_EQ(gm->dungeonLevel->currentFloor, Floor::first);
  EXPECT_TRUE(RoomWith(EventType::Exit)) << "the next floor has its exit";
  for (const std::string& line : engine::Log::Captured())
    EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

}  // namespace
