// A fixture for play-throughs of the shipped game scene, headless: a fresh data folder, the
// shipped content, stepping until a condition holds, and the map's rooms by their event.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "items/Status.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScene.h"

namespace run_test {

/// Strikes every standing enemy of the battle down, again while others come; whether the
/// after-battle button came up.
inline bool StrikeDownTheEnemies(engine::Engine& e, game::GameManager& gm) {
  game::GameFlowManager* flow = gm.gameFlowManager.Get();
  using Phase = game::GameFlowManager::BattlePhase;
  for (int blow = 0; blow < 10 && flow && flow->battlePhase != Phase::outOfBattle; ++blow) {
    for (game::Enemy* enemy : engine::World::FindObjectsOfType<game::Enemy>())
      if (!enemy->dead) enemy->stats->ChangeHealth(-9999, engine::Ref<game::Item2>());
    e.Step(30);
  }
  return StepUntil(
      e, [&] { return gm.afterBattleButton->activeSelf(); }, 400);
}

/// After a battle: the after-battle button, the loot offer closed, and the map again.
inline void CloseTheLoot(engine::Engine& e, game::GameManager& gm) {
  gm.AfterBattleButton();
  e.Step(60);
  gm.FinishLimitedItemSelection();
  e.Step(30);
  gm.ShowMap();
  e.Step(30);
}

class ShippedScenePlay : public ::testing::Test {
 protected:
  explicit ShippedScenePlay(const std::string& folderName)
      : data_(FreshDataFolder(folderName)), e(ShippedContent(data_)) {}
  ~ShippedScenePlay() override { std::filesystem::remove_all(data_); }

  /// Steps until `done` holds, at most `frames` frames; whether it came to hold.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    return run_test::StepUntil(e, done, frames);
  }

  /// The first map room whose event is of the type, or null.
  static game::DungeonRoom* RoomWith(game::DungeonEvent::DungeonEventType type) {
    for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
      if (room->dungeonEvent && room->dungeonEvent->dungeonEventType == type) return room;
    return nullptr;
  }

  /// A tap on a map room: the token walks there and plays its event on arrival.
  static void Walk(game::DungeonPlayer* token, game::DungeonRoom* room) {
    const engine::Vec3 at = room->transform()->position();
    token->MoveTo(at.x, at.y, room);
  }

  /// Builds the first floor from `seed` as the tutorial director would and brings up the map;
  /// the map token, or null when the scene has no floor builder or token.
  // TODO(tutorial hooks): the tutorial director builds the first floor once it starts runs in
  // full; until then the tests build it as the director would.
  game::DungeonPlayer* BuildFirstFloor(game::GameManager& gm, uint32_t seed) {
    auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
    if (!spawner) return nullptr;
    engine::Random::InitState(seed);
    spawner->StartRoutine(spawner->SpawnChambers(gm.zoneNumber));
    e.Step(60);
    auto* token = engine::World::FindObjectOfType<game::DungeonPlayer>();
    gm.ShowMap();
    e.Step(30);
    return token;
  }

  /// Walks the token to the exit room and waits there for its door; null when none came.
  game::Door* WalkToDoor(game::DungeonPlayer* token, game::DungeonRoom* exit) {
    Walk(token, exit);
    game::Door* door = nullptr;
    StepUntil(
        [&] {
          door = engine::World::FindObjectOfType<game::Door>();
          return door && !token->isMoving;
        },
        1200);
    return door && !token->isMoving ? door : nullptr;
  }

  /// Goes through the exit door to floor `floorAfter` and waits out the floor change; whether
  /// the floor came.
  bool GoThrough(game::Door* door, game::GameManager& gm, int floorAfter) {
    door->StartMoveToDoor();
    if (!StepUntil([&] { return gm.floor_ == floorAfter; }, 400)) return false;
    e.Step(160);  // the transition card, the new floor, the save and the map again
    return true;
  }

  std::filesystem::path data_;
  engine::Engine e;
};

}  // namespace run_test
