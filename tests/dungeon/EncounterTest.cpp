// How the floor builder fills room events from a zone's tables: floors, characters, the boss,
// used groups, and the zone data that loading refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/Template.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

using game::DungeonEvent;
using game::DungeonLevel;
using game::DungeonSpawner;
using Floor = DungeonLevel::Floor;
using CN = game::CharacterName;
using PropType = DungeonSpawner::DungeonProperty::Type;

namespace {

// Builds a template in memory with one component of the given type, so the tests need no content
// files. The character list is written only when it has names: {"Tote"} gives the wolf a
// validForCharacters field, while an empty list leaves the field out and the figure may meet the
// Purse too.
std::shared_ptr<engine::Template> Figure(const std::string& name, const std::string& type,
                                         const std::vector<std::string>& characters) {
  nlohmann::json fields = nlohmann::json::object();
  if (!characters.empty()) fields["validForCharacters"] = characters;
  std::vector<std::string> errors;
  auto t = engine::Template::Create(
      name + ".json", {{"name", name}, {"components", {{{"type", type}, {"fields", fields}}}}},
      errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return t;
}

// The run director and the tests hold the same level record, so a group added or a currentFloor
// changed after SetUp counts from the next draw on. The player is the Purse, which makes the
// Tote-only wolf the figure that the character filter turns away.
class Encounters : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    gm->player->characterName = CN::Purse;
    gm->dungeonLevel = level;
    spawner = engine::GameObject::Create("Builder")->AddComponent<DungeonSpawner>();
    e.Step(1);  // the run director is the scene's director from its first frame
    // Seeded last, so that draws made while the scene starts can't shift the sequence the tests
    // draw from.
    engine::Random::InitState(9);
  }
  // The reference points into the level's vector and holds only until a later push_back makes the
  // vector grow, which is what reserving room for eight groups prevents.
  DungeonLevel::EnemyEncounter2& Group(std::vector<std::shared_ptr<engine::Template>> enemies,
                                       std::vector<Floor> floors) {
    level->enemyEncounters.push_back({std::move(enemies), std::move(floors)});
    return level->enemyEncounters.back();
  }
  // Sets only the kind and leaves itemsToSpawn empty. The room isn't handed to the spawner:
  // SetAllEncounters takes no arguments and finds it in the scene.
  DungeonEvent* Room(DungeonEvent::DungeonEventType type) {
    auto* ev = engine::GameObject::Create("Event")->AddComponent<DungeonEvent>();
    ev->dungeonEventType = type;
    return ev;
  }
  engine::Engine e;
  std::shared_ptr<DungeonLevel> level = std::make_shared<DungeonLevel>();
  game::GameManager* gm = nullptr;
  DungeonSpawner* spawner = nullptr;
  std::shared_ptr<engine::Template> slime = Figure("Slime", "Enemy", {});
  std::shared_ptr<engine::Template> wolf = Figure("Wolf", "Enemy", {"Tote"});
  std::shared_ptr<engine::Template> ogre = Figure("Ogre", "Enemy", {});
};

TEST_F(Encounters, EnemyRoomsGetDistinctGroupsWhileThereAreEnough) {
  level->enemyEncounters.reserve(8);
  Group({slime}, {Floor::all});
  Group({ogre}, {Floor::first});
  Group({wolf}, {Floor::all});  // Tote only: never for the Purse
  Group({ogre, slime}, {Floor::boss});
  level->currentFloor = Floor::first;
  DungeonEvent* a = Room(DungeonEvent::DungeonEventType::Enemy);
  DungeonEvent* b = Room(DungeonEvent::DungeonEventType::Enemy);
  spawner->SetAllEncounters();
  // Two groups pass on the first floor, the slime's for every floor and the ogre's for this one,
  // and there are two rooms, so neither group may repeat.
  EXPECT_NE(a->itemsToSpawn, b->itemsToSpawn);
  for (DungeonEvent* ev : {a, b}) EXPECT_NE(ev->itemsToSpawn.front(), wolf);
  // On the third floor only the slime group is admitted: both rooms get it.
  level->currentFloor = Floor::third;
  // Enemy rooms are filled anew even when they already hold a group: one of the two held the ogre
  // after the first call and must now hold the slime.
  spawner->SetAllEncounters();
  EXPECT_EQ(a->itemsToSpawn, (std::vector{slime}));
  EXPECT_EQ(b->itemsToSpawn, (std::vector{slime}));
}

TEST_F(Encounters, TheBossFloorHoldsTheChosenBossWhenItIsAdmitted) {
  level->enemyEncounters.reserve(8);
  Group({slime}, {Floor::all});
  Group({ogre, slime}, {Floor::boss});
  Group({wolf}, {Floor::boss});
  level->currentFloor = Floor::boss;
  EXPECT_EQ(spawner->GetDungeonPropertyString(PropType::chosenBoss), "");
  // A number that was never set reads as -1, which keeps it apart from a count of 0.
  EXPECT_EQ(spawner->GetDungeonPropertyValue(PropType::forgesSpawned), -1);
  spawner->SetDungeonPropertyString(PropType::chosenBoss, "Ogre");
  // One draw could hit the right group by luck, so it is repeated. The repeats also show that
  // drawing a group here doesn't rule it out for the next draw.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(spawner->GetEnemyEncounter()->enemiesInGroup.front(), ogre);
  // The boss was chosen without the character filter: a boss the Purse can't meet gives way to an
  // admitted boss group.
  spawner->SetDungeonPropertyString(PropType::chosenBoss, "Wolf");
  // Two groups list the boss floor, and the character filter removes the wolf's, which leaves the
  // ogre's as the one possible answer.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(spawner->GetEnemyEncounter()->enemiesInGroup.front(), ogre);
  // A zone entered on its boss floor with no boss chosen draws a boss-floor group.
  spawner->ClearProperties();
  EXPECT_EQ(spawner->GetEnemyEncounter()->floor, (std::vector{Floor::boss}));
}

// The testing play type plays its own groups on the run's first floor, and only there.
TEST_F(Encounters, TheTestingPlayTypeFixesTheFirstFloorsGroups) {
  using PlayType = game::TutorialManager::PlayType;
  Group({slime}, {Floor::all});
  level->eventEncounters.push_back({{slime}, {Floor::all}});
  level->currentFloor = Floor::first;
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  // Both fixed groups have an empty floor list and are still expected back, so they aren't checked
  // against the current floor.
  tutorial->enemyEncounter = {{ogre}, {}};
  tutorial->eventEncounter = {{wolf}, {}};
  struct Row {
    PlayType playType;
    // The run's floor counter, which is 0 on the first floor. It is separate from the level's
    // currentFloor, which stays at first in all three rows.
    int floor;
    bool fixed;
  };
  for (const Row& r : {Row{PlayType::testing, 0, true}, Row{PlayType::testing, 1, false},
                       Row{PlayType::release, 0, false}}) {
    SCOPED_TRACE(r.floor);
    tutorial->playType = r.playType;
    gm->floor_ = r.floor;
    EXPECT_EQ(spawner->GetEnemyEncounter()->enemiesInGroup.front(), r.fixed ? ogre : slime);
    EXPECT_EQ(spawner->GetEventEncounter()->eventType.front(), r.fixed ? wolf : slime);
  }
}

TEST_F(Encounters, EventFiltersApplyOnlyThroughAll) {
  auto toteEvent = Figure("ToteStranger", "EventNPC", {"Tote"});
  // Both groups hold the same Tote-only event, so only the floor list can tell them apart. Naming
  // the first floor lets the event through for the Purse, while the entry under all goes through
  // the character filter and is dropped.
  level->eventEncounters = {{{toteEvent}, {Floor::first}}, {{toteEvent}, {Floor::all}}};
  level->currentFloor = Floor::first;
  // Draws are compared by address because the two groups hold equal events. The pointers lead into
  // eventEncounters, so the list must not change while they are kept.
  std::set<const void*> drawn;
  for (int i = 0; i < 30; ++i) drawn.insert(spawner->GetEventEncounter());
  EXPECT_EQ(drawn, (std::set<const void*>{&level->eventEncounters[0]}));
  // On the second floor nothing is admitted: the whole list is drawn from.
  level->currentFloor = Floor::second;
  drawn.clear();
  // If both groups are equally likely, thirty draws miss one of them about once in 2^29 tries, and
  // the fixed seed makes the result repeatable.
  for (int i = 0; i < 30; ++i) drawn.insert(spawner->GetEventEncounter());
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(Encounters, AChanceRoomKeepsWhatItsTemplateNames) {
  auto stranger = Figure("Stranger", "EventNPC", {});
  auto hermit = Figure("Hermit", "EventNPC", {});
  level->eventEncounters = {{{stranger}, {Floor::all}}};
  level->currentFloor = Floor::first;
  DungeonEvent* empty = Room(DungeonEvent::DungeonEventType::Chance);
  DungeonEvent* named = Room(DungeonEvent::DungeonEventType::Chance);
  // Filled before SetAllEncounters runs. A chance room that already holds something is passed
  // over, unlike an enemy room, which is overwritten.
  named->itemsToSpawn = {hermit};
  spawner->SetAllEncounters();
  EXPECT_EQ(empty->itemsToSpawn, (std::vector{stranger}));
  EXPECT_EQ(named->itemsToSpawn, (std::vector{hermit}));
}

TEST(FloorContent, TheCheckNamesFileAndFieldOfWhatTheBuilderCantUse) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("pd-dungeon-check-" + std::to_string(::getpid()));
  fs::create_directories(dir / "zones");
  fs::create_directories(dir / "templates");
  auto write = [&](const std::string& file, const nlohmann::json& j) {
    std::ofstream(dir / file) << j.dump();
  };
  write("templates/Enemy.json", {{"name", "Enemy"}, {"components", {{{"type", "Enemy"}}}}});
  // Two things are wrong here on purpose. The floors include boss but both groups list only all,
  // which doesn't count as listing boss, and the group at index 1 has no enemies, hence the 1 in
  // the expected field path.
  write("zones/NoBoss.json",
        {{"type", "DungeonLevel"},
         {"fields",
          {{"floors", {"first", "boss"}},
           {"enemyEncounters",
            {{{"enemiesInGroup", {"templates/Enemy.json"}}, {"floor", {"all"}}},
             {{"enemiesInGroup", nlohmann::json::array()}, {"floor", {"all"}}}}}}}});
  const nlohmann::json walledRoom = {
      {"name", "Room"},
      {"components", {{{"type", "DungeonRoom"}, {"fields", {{"rightBlocked", true}}}}}}};
  write("templates/Walled.json", {{"name", "Walled"},
                                  {"components", {{{"type", "DoomRoomBlock"}}}},
                                  {"children", {walledRoom}}});
  // With no components and no children it serves twice: as a boss room without a spawn marker and
  // as an exit without a DungeonEvent.
  write("templates/Bare.json", {{"name", "Bare"}});
  write("templates/Map.json", {{"name", "Map"},
                               {"components",
                                {{{"type", "DungeonSpawner"},
                                  {"fields",
                                   {{"dungeonRoomBlockPrefabs", {"templates/Walled.json"}},
                                    {"dungeonBossRoomsPrefabs", {"templates/Bare.json"}},
                                    {"dungeonExitPrefab", "templates/Bare.json"}}}}}}});
  write("templates/Door.json",
        {{"name", "Door"},
         {"components", {{{"type", "DungeonEvent"}, {"fields", {{"doorNumber", -1}}}}}}});
  const std::vector<std::string> problems = engine::CheckContent(dir.string());
  fs::remove_all(dir);
  // All three parts must be in the same message, with the file at its very start, so pieces of
  // different problems can't add up to a match.
  auto reported = [&](const std::string& file, const std::string& field, const std::string& what) {
    for (const std::string& p : problems)
      if (p.rfind(file, 0) == 0 && p.find(field) != p.npos && p.find(what) != p.npos) return true;
    return false;
  };
  EXPECT_TRUE(
      reported("zones/NoBoss.json", "enemyEncounters", "no enemy group whose floor lists boss"));
  EXPECT_TRUE(
      reported("zones/NoBoss.json", "enemyEncounters/1/enemiesInGroup", "at least one enemy"));
  EXPECT_TRUE(
      reported("templates/Map.json", "dungeonRoomBlockPrefabs", "no empty room open to the right"));
  EXPECT_TRUE(reported("templates/Map.json", "dungeonBossRoomsPrefabs", "PlayerSpawn"));
  EXPECT_TRUE(reported("templates/Map.json", "dungeonExitPrefab", "needs a DungeonEvent"));
  EXPECT_TRUE(reported("templates/Door.json", "doorNumber", "0 or more"));
}

}  // namespace
