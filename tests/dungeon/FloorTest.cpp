// Floor generation over the shipped zone: many seeds, each floor connected from the token to the
// exit, with the zone's encounters, one forge, the boss on the boss floor, and one seed one floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon/DoomRoomBlock.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/PathFinding.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "run/GameManager.h"

using game::DungeonEvent;
using game::DungeonLevel;
using game::DungeonSpawner;
using Floor = DungeonLevel::Floor;
using EventType = DungeonEvent::DungeonEventType;
using engine::Vec2;
using game::DungeonRoom;

namespace {

engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

Vec2 XY(const engine::Transform* t) { return {t->position().x, t->position().y}; }

// The placeholder name of a renderer's picture: "sprites/room_exit.png#sprite" gives "room_exit".
std::string PictureName(const engine::GameObject* object) {
  const auto* r = object->GetComponent<engine::SpriteRenderer>();
  if (!r || !r->sprite) return "none";
  std::string path = r->sprite->path();
  path = path.substr(0, path.find('.'));
  return path.substr(path.rfind('/') + 1);
}

// What a player sees in a room on the map: the picture of its event, else the room's own.
std::string MapPicture(const DungeonRoom* room) {
  return PictureName(room->dungeonEvent ? room->dungeonEvent->gameObject() : room->gameObject());
}

// A room's kind: the name of its event; without one, the start room or a plain room.
std::string Kind(const DungeonRoom* room) {
  if (room->dungeonEvent) {
    const std::string& name = room->dungeonEvent->gameObject()->name();
    return name.substr(0, name.find("(Clone)"));
  }
  return room->gameObject()->templatePath() == "templates/dungeon/StartRoom.json" ? "start"
                                                                                  : "plain";
}

// The shipped map (templates/dungeon/Map.json) with a run director playing the shipped zone.
class Floors : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto map = engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Map.json");
    ASSERT_TRUE(map);
    spawner = engine::Instantiate(*map)->GetComponent<DungeonSpawner>();
    ASSERT_TRUE(spawner);
    gm->dungeonLevel = spawner->GetDungeonLevel(game::Zone::dungeon);
    ASSERT_TRUE(gm->dungeonLevel);
    token = spawner->player->GetComponent<game::DungeonPlayer>();
    e.Step(1);
  }

  void Build(uint32_t seed, Floor floor, int zoneNumber = 0) {
    engine::Random::InitState(seed);
    gm->dungeonLevel->currentFloor = floor;
    spawner->StartRoutine(spawner->SpawnChambers(zoneNumber));
    e.Step(9);  // seven fixed steps, and the frame that frees the old floor
  }

  std::vector<DungeonEvent*> Events(EventType type) const {
    std::vector<DungeonEvent*> out;
    for (DungeonEvent* ev : engine::World::FindObjectsOfType<DungeonEvent>())
      if (ev->dungeonEventType == type) out.push_back(ev);
    return out;
  }

  int Named(const std::string& prefix) const {
    int n = 0;
    for (DungeonEvent* ev : engine::World::FindObjectsOfType<DungeonEvent>())
      n += ev->gameObject()->name().rfind(prefix, 0) == 0;
    return n;
  }

  bool Reachable(const engine::Transform* room) const {
    std::vector<Vec2> path;
    return game::PathFinding::FindPath(XY(token->transform()), XY(room),
                                       game::DungeonPlayer::AcceptableSpace, path);
  }

  // Every room, its walls and what it holds, and where the token stands: equal for equal floors.
  std::string Layout() const {
    std::ostringstream out;
    for (const game::DungeonRoom* r : engine::World::FindObjectsOfType<game::DungeonRoom>()) {
      out << XY(r->transform()).x << "," << XY(r->transform()).y << r->left << r->right << r->up
          << r->down;
      if (r->dungeonEvent) {
        out << r->dungeonEvent->gameObject()->name();
        for (const auto& t : r->dungeonEvent->itemsToSpawn) out << "+" << (t ? t->name() : "-");
      }
      out << ";";
    }
    out << "token " << XY(token->transform()).x << "," << XY(token->transform()).y;
    return out.str();
  }

  engine::Engine e{ContentOptions()};
  game::GameManager* gm = nullptr;
  DungeonSpawner* spawner = nullptr;
  game::DungeonPlayer* token = nullptr;
};

// A thousand seeds in all, 250 for each kind of floor (one test each, so that they run side by
// side).
class FloorKinds : public Floors, public ::testing::WithParamInterface<Floor> {};

TEST_P(FloorKinds, AThousandSeedsBuildPlayableFloors) {
  const std::string chosenBossLeader = "Bat";  // the zone's only boss group is led by a bat
  const Floor floor = GetParam();
  if (floor == Floor::boss) Build(0, Floor::first);  // the zone chooses its boss on its first floor
  for (uint32_t seed = 0; seed < 250; ++seed) {
    Build(seed * 4 + static_cast<uint32_t>(floor), floor);
    SCOPED_TRACE("seed " + std::to_string(seed) + " floor " + std::to_string(int(floor)));
    const auto exits = Events(EventType::Exit);
    ASSERT_EQ(exits.size(), 1u);
    const auto enemies = Events(EventType::Enemy);
    ASSERT_FALSE(enemies.empty());
    // Every enemy room holds a group of the zone admitted on this floor.
    for (const DungeonEvent* ev : enemies) {
      const auto& groups = gm->dungeonLevel->enemyEncounters;
      const bool fromZone = std::any_of(groups.begin(), groups.end(), [&](const auto& g) {
        return g.enemiesInGroup == ev->itemsToSpawn && DungeonLevel::AdmitsFloor(g.floor, floor);
      });
      ASSERT_TRUE(fromZone);
    }
    for (const DungeonEvent* ev : Events(EventType::Chance)) ASSERT_FALSE(ev->itemsToSpawn.empty());
    if (floor == Floor::boss) {
      ASSERT_EQ(enemies.size(), 1u);
      EXPECT_EQ(enemies[0]->itemsToSpawn.front()->name(), chosenBossLeader);
      // The boss stands between the token and the exit: it is reachable, the exit is not yet.
      EXPECT_TRUE(Reachable(enemies[0]->transform()->parent()));
      EXPECT_FALSE(Reachable(exits[0]->transform()->parent()));
      continue;
    }
    ASSERT_TRUE(Reachable(exits[0]->transform()->parent()));
    EXPECT_EQ(Named("ForgeRoom"), floor == Floor::third ? 0 : 1);
    EXPECT_EQ(Named("BossPreview"), floor == Floor::first ? 1 : 0);
    // Distinct groups while the floor has enough of them.
    const auto& used = spawner->usedEnemyEncounters;
    const size_t admitted = spawner->GetAllPossibleEnemyEncounters({}).size();
    const size_t distinct = std::min(used.size(), admitted);
    for (size_t i = 0; i < distinct; ++i)
      for (size_t j = i + 1; j < distinct; ++j) {
        ASSERT_NE(used[i], used[j]);
      }
  }
  EXPECT_EQ(spawner->GetDungeonPropertyString(DungeonSpawner::DungeonProperty::Type::chosenBoss),
            floor == Floor::first || floor == Floor::boss ? chosenBossLeader : "");
}

INSTANTIATE_TEST_SUITE_P(Zone, FloorKinds,
                         ::testing::Values(Floor::first, Floor::second, Floor::third, Floor::boss),
                         [](const auto& info) {
                           return "floor" + std::to_string(int(info.param));
                         });

TEST_F(Floors, TheSameSeedBuildsTheSameFloor) {
  // The zone's boss is chosen once, on its first floor; forget it so that each build starts alike.
  for (Floor floor : {Floor::first, Floor::boss}) {
    spawner->ClearProperties();
    Build(77, floor);
    const std::string first = Layout();
    spawner->ClearProperties();
    Build(78, floor);
    const std::string other = Layout();
    spawner->ClearProperties();
    Build(77, floor);
    EXPECT_EQ(Layout(), first);
    if (floor != Floor::boss) {
      EXPECT_NE(other, first);
    }
  }
}

TEST_F(Floors, BossRoomsByZone) {
  // The first zone keeps every child of its boss room; later zones switch the last two off; the
  // third zone uses the final layout, whose one chest-kind room left is the treasure's.
  struct Case {
    int zoneNumber;
    const char* layout;
    int activeChestRooms;
  };
  for (const Case& c : {Case{0, "BossRoom(Clone)", 1}, Case{1, "BossRoom(Clone)", 0},
                        Case{2, "FinalBossRoom(Clone)", 1}}) {
    SCOPED_TRACE(c.zoneNumber);
    Build(5, Floor::boss, c.zoneNumber);
    ASSERT_EQ(spawner->roomsParent->childCount(), 1u);
    EXPECT_EQ(spawner->roomsParent->GetChild(0)->gameObject()->name(), c.layout);
    const auto chests = Events(EventType::Chest);
    EXPECT_EQ(static_cast<int>(chests.size()), c.activeChestRooms);
    if (c.zoneNumber == 2 && chests.size() == 1) {
      EXPECT_EQ(chests[0]->gameObject()->name(), "TreasureRoom");
    }
    // The token stands on the spawn marker, which is gone.
    EXPECT_EQ(engine::World::FindWithTag("PlayerSpawn"), nullptr);
    EXPECT_FLOAT_EQ(token->transform()->localPosition().z, -1);
  }
}

TEST_F(Floors, EveryKindOfRoomHasAPictureOfItsOwn) {
  // The shipped floors of every kind, the final boss floor and the guided first floor's rooms:
  // each kind of room shows one picture wherever it stands, and no two kinds share one. The boss
  // preview shows the chosen boss, a bat.
  const std::map<std::string, std::string> expected = {{"plain", "room_path"},
                                                       {"start", "room_start"},
                                                       {"EnemyRoom", "room_enemy"},
                                                       {"BossFight", "room_boss"},
                                                       {"ChestRoom", "room_chest"},
                                                       {"TutorialChestRoom", "room_chest"},
                                                       {"StoreRoom", "room_store"},
                                                       {"ForgeRoom", "room_forge"},
                                                       {"ChanceRoom", "room_chance"},
                                                       {"PachinkoRoom", "room_pachinko"},
                                                       {"WheelRoom", "room_wheel"},
                                                       {"CardRoom", "room_cards"},
                                                       {"LockedRoom", "room_locked"},
                                                       {"ExitRoom", "room_exit"},
                                                       {"TreasureRoom", "room_treasure"},
                                                       {"BossPreview", "enemy_bat"}};
  std::map<std::string, std::set<std::string>> seen;  // kind -> pictures
  auto look = [&] {
    for (const DungeonRoom* r : engine::World::FindObjectsOfType<DungeonRoom>())
      seen[Kind(r)].insert(MapPicture(r));
  };
  for (uint32_t seed = 0; seed < 8; ++seed)
    for (Floor floor : {Floor::first, Floor::second, Floor::boss}) {
      Build(seed, floor);
      look();
    }
  Build(5, Floor::boss, 2);
  look();
  auto tutorial =
      engine::AssetDatabase::Load<engine::Template>("templates/dungeon/TutorialRooms.json");
  ASSERT_TRUE(tutorial);
  engine::GameObject* rooms = engine::Instantiate(*tutorial, engine::Vec3{100, 0, 0});
  e.Step(1);
  for (engine::Transform* child : rooms->transform()->children())
    child->gameObject()->GetComponent<DungeonRoom>()->ChooseSprite();
  look();

  std::map<std::string, std::set<std::string>> kindsOfPicture;
  for (const auto& [kind, pictures] : seen) {
    SCOPED_TRACE(kind);
    if (!expected.count(kind)) {
      ADD_FAILURE() << "a kind of room this test does not know, showing " << *pictures.begin();
      continue;
    }
    EXPECT_EQ(pictures, std::set<std::string>{expected.at(kind)});
    for (const std::string& picture : pictures) kindsOfPicture[picture].insert(kind);
  }
  // The guided first floor's chest is a chest like any other.
  for (const auto& [picture, kinds] : kindsOfPicture)
    if (picture == "room_chest") {
      EXPECT_EQ(kinds, (std::set<std::string>{"ChestRoom", "TutorialChestRoom"}));
    } else {
      EXPECT_EQ(kinds.size(), 1u) << picture << " shows " << kinds.size() << " kinds of room";
    }
  for (const auto& [kind, picture] : expected)
    EXPECT_TRUE(seen.count(kind)) << kind << " never built";
}

TEST_F(Floors, ReachableRoomsBeckonAndTheOthersStandStill) {
  // On a boss floor the boss stands between the token and the exit. Once the floor is built the
  // boss's room (reachable) swells and shrinks on the map while the exit's stays as it is.
  Build(5, Floor::boss);
  const auto bosses = Events(EventType::Enemy);
  const auto exits = Events(EventType::Exit);
  ASSERT_EQ(bosses.size(), 1u);
  ASSERT_EQ(exits.size(), 1u);
  auto animator = [](const DungeonEvent* ev) {
    return ev->gameObject()->GetComponent<engine::Animator>();
  };
  ASSERT_TRUE(animator(bosses[0]) && animator(exits[0]));
  EXPECT_TRUE(animator(bosses[0])->enabled());
  EXPECT_FALSE(animator(exits[0])->enabled());
  std::set<float> bossScales, exitScales;
  for (int frame = 0; frame < 90; ++frame) {
    e.Step(1);
    bossScales.insert(bosses[0]->transform()->localScale().x);
    exitScales.insert(exits[0]->transform()->localScale().x);
  }
  EXPECT_GT(*bossScales.rbegin(), 1.1f);
  EXPECT_EQ(exitScales, std::set<float>{1.0f});
  // The boss beaten, its room is gone and the way to the exit is open: the exit beckons too.
  engine::Destroy(bosses[0]->gameObject());
  e.Step(1);
  token->FindReachableEvents();
  EXPECT_TRUE(animator(exits[0])->enabled());
}

TEST_F(Floors, MissingPiecesAreLoggedAndLeftOut) {
  spawner->dungeonExitPrefab = nullptr;
  spawner->forge = nullptr;
  // A block whose every room is walled on the right can't be joined to the next block.
  auto walled = engine::GameObject::Create("Walled");
  walled->AddComponent<game::DoomRoomBlock>();
  engine::Log::StartCapture();
  Build(3, Floor::first);
  const auto lines = engine::Log::StopCapture();
  auto logged = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("no exit template"));
  EXPECT_TRUE(logged("no forge template"));
  EXPECT_TRUE(Events(EventType::Exit).empty());
  EXPECT_FALSE(Events(EventType::Enemy).empty());
  engine::Log::StartCapture();
  EXPECT_EQ(walled->GetComponent<game::DoomRoomBlock>()->GetRightBlock(), nullptr);
  EXPECT_FALSE(engine::Log::StopCapture().empty());
}

}  // namespace
