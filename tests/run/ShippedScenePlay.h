// A fixture for play-throughs of the shipped game scene, headless: a fresh data folder, the
// shipped content, stepping until a condition holds, and the map's rooms by their event.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "tests/run/ShippedScene.h"

namespace run_test {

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

  std::filesystem::path data_;
  engine::Engine e;
};

}  // namespace run_test
