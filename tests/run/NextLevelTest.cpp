// The floor change: the next floor or zone, the transition card, the level prize, the timed steps
// back to the map, and the name of the zone behind an exit door.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/IAnalysis.h"
#include "app/IL12N.h"
#include "app/IPrize.h"
#include "app/ITalent.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "presentation/LanguageManager.h"
#include "progression/RunTypeManager.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/run/RunFixtures.h"
#include "tests/support/FakeAD.h"
#include "tests/support/NullAnalysis.h"

using game::GameManager;
using game::Zone;
using Floor = game::DungeonLevel::Floor;
using Kind = game::RunType::RunProperty::Type;

namespace {

class FakeL12N : public game::IL12N {
 public:
  std::map<std::string, std::string> texts{{"gm6", "Boss /x of /y"},
                                           {"gm7", "Floor /x of /y"},
                                           {"map2", "Exit to /x"},
                                           {"zone_3", "the Swamp"}};
  std::string GetText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

// Grants each key once, as the prize service remembers what it gave.
class FakePrize : public game::IPrize {
 public:
  std::vector<std::string> asked;
  std::set<std::string> granted;
  bool IsSkinUnlock(const std::string&) override { return false; }
  int GetPrizeAmount() override { return int(granted.size()) * 2; }
  bool TryGainLevelPrize(const std::string& key, int amount) override {
    asked.push_back(key + " x" + std::to_string(amount));
    return granted.insert(key).second;
  }
};

class FakeTalent : public game::ITalent {
 public:
  std::vector<std::pair<int, int>> unlocked;
  int GetTalentValue(game::cfg::Game::StatsType, float base) override { return int(base); }
  void FloorUnlock(int runTypeId, int floor) override { unlocked.emplace_back(runTypeId, floor); }
};

class FakeAnalysis : public testing_support::NullAnalysis {
 public:
  std::vector<int> completed;
  std::vector<std::string> events;
  void TutorialEvent(const std::string& id) override { events.push_back(id); }
  void CompletedLevel(int floor) override { completed.push_back(floor); }
};

using testing_support::FakeAD;

// A play list of three entries over five zones of different floor lists.
class NextLevel : public ::testing::Test {
 protected:
  NextLevel() {
    core.Bind<game::IL12N>(std::make_unique<FakeL12N>());
    prize = core.Bind<game::IPrize>(std::make_unique<FakePrize>());
    talent = core.Bind<game::ITalent>(std::make_unique<FakeTalent>());
    analysis = core.Bind<game::IAnalysis>(std::make_unique<FakeAnalysis>());
    ad = core.Bind<game::IAD>(std::make_unique<FakeAD>());
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    spawner = engine::GameObject::Create("Map")->AddComponent<game::DungeonSpawner>();
    AddZone(Zone::dungeon, {Floor::intro, Floor::first, Floor::second, Floor::boss});
    AddZone(Zone::deepCave, {Floor::first, Floor::second, Floor::boss});
    AddZone(Zone::magmaCore, {Floor::first, Floor::boss});
    AddZone(Zone::EnchantedSwamp, {Floor::second, Floor::third, Floor::boss});
    AddZone(Zone::theBramble, {Floor::first, Floor::second, Floor::third, Floor::boss});

    engine::GameObject* root = engine::GameObject::Create("GameManager");
    gm = root->AddComponent<GameManager>();
    analytics = root->AddComponent<game::AnalyticsManager>();
    gm->zonesPlayList = {{{Zone::dungeon, Zone::deepCave}},
                         {{Zone::magmaCore, Zone::EnchantedSwamp}},
                         {{Zone::theBramble}}};
    engine::GameObject* card = engine::GameObject::Create("Level Transition");
    card->SetActive(false);
    gm->levelTransition = card;
    gm->levelName = engine::GameObject::Create("Name")->AddComponent<engine::Label>();
    gm->levelPart = engine::GameObject::Create("Part")->AddComponent<engine::Label>();
    e.Step(1);
  }

  void AddZone(Zone zone, std::vector<Floor> floors) {
    auto level = std::make_shared<game::DungeonLevel>();
    level->zone = zone;
    level->name = "zone_" + std::to_string(int(zone));
    level->floors = std::move(floors);
    spawner->dungeonLevels.push_back(level);
  }

  // Puts the run on a floor of a zone of the play list.
  void At(Zone zone, Floor floor, int floorCount, int zoneNumber) {
    gm->dungeonLevel = spawner->GetDungeonLevel(zone);
    gm->dungeonLevel->currentFloor = floor;
    gm->floor_ = floorCount;
    gm->zoneNumber = zoneNumber;
  }

  engine::Engine e;
  engine::ServiceCore core;
  FakePrize* prize = nullptr;
  FakeTalent* talent = nullptr;
  FakeAnalysis* analysis = nullptr;
  FakeAD* ad = nullptr;
  game::DungeonSpawner* spawner = nullptr;
  GameManager* gm = nullptr;
  game::AnalyticsManager* analytics = nullptr;
  game::RunTypeManager* runs = nullptr;
};

TEST_F(NextLevel, TheFirstFrameSetsTheFirstZone) {
  ASSERT_TRUE(gm->dungeonLevel);
  EXPECT_EQ(gm->dungeonLevel->zone, Zone::dungeon);
}

TEST_F(NextLevel, MovesAlongTheZoneOrToTheZoneBehindTheDoor) {
  struct Case {
    const char* what;
    Zone zone;
    Floor floor;
    int floorCount, zoneNumber, door;
    Kind property;  // noXP stands for none
    Zone newZone;
    Floor newFloor;
    int newZoneNumber;
    const char* card;
    const char* completed;  // "" when no zone was completed
  };
  const Case cases[] = {
      {"the intro floor goes to entry 0, door 1", Zone::dungeon, Floor::intro, 0, 0, 1, Kind::noXP,
       Zone::deepCave, Floor::first, 0, "Floor 1 of 3", "dungeon"},
      {"a door past the list takes the last zone", Zone::dungeon, Floor::intro, 0, 0, 7, Kind::noXP,
       Zone::deepCave, Floor::first, 0, "Floor 1 of 3", "dungeon"},
      {"the next floor of the zone", Zone::deepCave, Floor::first, 1, 0, 0, Kind::noXP,
       Zone::deepCave, Floor::second, 0, "Floor 2 of 3", ""},
      {"the boss floor shows the boss text", Zone::deepCave, Floor::second, 2, 0, 0, Kind::noXP,
       Zone::deepCave, Floor::boss, 0, "Boss 3 of 3", ""},
      {"after the boss the next entry, door 1", Zone::deepCave, Floor::boss, 3, 0, 1, Kind::noXP,
       Zone::EnchantedSwamp, Floor::second, 1, "Floor 1 of 3", "deepCave"},
      {"the play list wraps", Zone::theBramble, Floor::boss, 9, 2, 3, Kind::noXP, Zone::deepCave,
       Floor::first, 0, "Floor 1 of 3", "theBramble"},
      {"a floor absent from the list counts as before the first", Zone::magmaCore, Floor::third, 4,
       1, 0, Kind::noXP, Zone::magmaCore, Floor::first, 1, "Floor 1 of 2", ""},
      {"one floor before the boss goes straight to it", Zone::deepCave, Floor::first, 1, 0, 0,
       Kind::oneFloorBeforeBoss, Zone::deepCave, Floor::boss, 0, "Boss 3 of 2", ""},
      {"one floor before the boss enters a zone on its first", Zone::deepCave, Floor::boss, 2, 0, 0,
       Kind::oneFloorBeforeBoss, Zone::magmaCore, Floor::first, 1, "Floor 1 of 2", "deepCave"},
      {"a boss rush starts each zone on its boss", Zone::deepCave, Floor::boss, 3, 0, 0,
       Kind::bossRush, Zone::magmaCore, Floor::boss, 1, "Boss 1 of 2", "deepCave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (runs) runs->runProperties.clear();
    if (c.property != Kind::noXP) run_test::AddRunProperty(runs, c.property);
    analytics->parameterObject.zonesCompleted.clear();
    At(c.zone, c.floor, c.floorCount, c.zoneNumber);
    gm->levelTransition->SetActive(false);

    gm->StartRoutine(gm->NextLevel(c.door));

    EXPECT_EQ(gm->floor_, c.floorCount + 1);
    EXPECT_EQ(gm->dungeonLevel->zone, c.newZone);
    EXPECT_EQ(gm->dungeonLevel->currentFloor, c.newFloor);
    EXPECT_EQ(gm->zoneNumber, c.newZoneNumber);
    EXPECT_TRUE(gm->levelTransition->activeSelf());
    EXPECT_EQ(gm->levelName->text,
              game::LanguageManager::TextOf("zone_" + std::to_string(int(c.newZone))));
    EXPECT_EQ(gm->levelPart->text, c.card);
    const auto& done = analytics->parameterObject.zonesCompleted;
    if (*c.completed)
      EXPECT_EQ(done, std::vector<std::string>{c.completed});
    else
      EXPECT_TRUE(done.empty());
    gm->StopAllRoutines();
  }
}

TEST_F(NextLevel, TheLevelPrizeIsTriedOnBossFloorsUpToNineAndGrantedOncePerKey) {
  std::vector<std::string> errors;
  auto variant = std::dynamic_pointer_cast<game::RunType>(engine::DataAsset::FromJson(
      "runtypes/Steady.json", {{"type", "RunType"}, {"fields", {{"ID", 4}}}}, errors));
  ASSERT_TRUE(variant) << (errors.empty() ? "" : errors.front());
  engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  game::Singleton::Instance()->runType = variant;

  struct Case {
    Floor floor;
    int floorCount;
    const char* asked;  // "" when the prize is not tried
  };
  for (const Case& c :
       {Case{Floor::boss, 9, "PassLevel_9_Steady x2"}, Case{Floor::boss, 10, ""},
        Case{Floor::second, 5, ""}, Case{Floor::boss, 9, "PassLevel_9_Steady x2"}}) {
    prize->asked.clear();
    At(Zone::deepCave, c.floor, c.floorCount, 0);
    gm->StartRoutine(gm->NextLevel(0));
    gm->StopAllRoutines();
    if (*c.asked)
      EXPECT_EQ(prize->asked, std::vector<std::string>{c.asked}) << c.floorCount;
    else
      EXPECT_TRUE(prize->asked.empty()) << c.floorCount;
    EXPECT_EQ(talent->unlocked.back(), std::make_pair(4, c.floorCount));
    EXPECT_EQ(analysis->completed.back(), c.floorCount);
  }
  EXPECT_EQ(prize->granted, std::set<std::string>{"PassLevel_9_Steady"});
  EXPECT_EQ(prize->GetPrizeAmount(), 2);
}

TEST_F(NextLevel, TheStepsRunOnTheClockAndTravellingEndsLast) {
  engine::GameObject::Create("Rooms")->SetTag("RoomsParent");
  gm->playerTransform = engine::GameObject::Create("Figure")->transform();
  gm->travelling = true;
  At(Zone::deepCave, Floor::first, 1, 0);

  gm->StartRoutine(gm->NextLevel(0));
  e.Step(50, 0.02f);  // 1.0 s: still behind the card
  EXPECT_NE(gm->playerTransform->localPosition().x, -3.93f);
  e.Step(10, 0.02f);  // 1.2 s: the floor is being built and the figure is in place
  EXPECT_FLOAT_EQ(gm->playerTransform->localPosition().x, -3.93f);
  EXPECT_FLOAT_EQ(gm->playerTransform->localPosition().y, -3.6f);
  e.Step(60, 0.02f);  // 2.4 s: the save has started; still travelling
  EXPECT_TRUE(gm->travelling);
  EXPECT_TRUE(ad->shown.empty());
  e.Step(20, 0.02f);  // 2.8 s: back on the map
  EXPECT_FALSE(gm->travelling);
  EXPECT_EQ(ad->shown, std::vector<std::string>{"Temporary_Key"});
}

TEST_F(NextLevel, TheDoorsCardNamesTheZoneBehindItClampedAsTheFloorChangeClamps) {
  struct Case {
    Zone zone;
    Floor floor;
    int floorCount, zoneNumber, door;
    const char* name;
  };
  for (const Case& c : {
           Case{Zone::dungeon, Floor::intro, 0, 0, 1, "zone_1"},
           Case{Zone::dungeon, Floor::intro, 0, 0, 9, "zone_1"},
           Case{Zone::deepCave, Floor::first, 1, 0, 5, "zone_1"},
           Case{Zone::deepCave, Floor::boss, 3, 0, 1, "zone_3"},
           Case{Zone::deepCave, Floor::boss, 3, 0, 4, "zone_3"},
           Case{Zone::theBramble, Floor::boss, 8, 2, 6, "zone_1"},
       }) {
    At(c.zone, c.floor, c.floorCount, c.zoneNumber);
    EXPECT_EQ(gm->GetNextLevelName(c.door), c.name) << int(c.zone) << " door " << c.door;
    // The floor change through the same door goes where the card said.
    if (c.floor == Floor::first) continue;
    gm->StartRoutine(gm->NextLevel(c.door));
    gm->StopAllRoutines();
    EXPECT_EQ(gm->dungeonLevel->name, c.name);
  }
}

TEST_F(NextLevel, TheExitRoomsCardNamesTheZoneForADoorPastTheList) {
  engine::GameObject* roomObject = engine::GameObject::Create("Exit Room");
  auto* room = roomObject->AddComponent<game::DungeonRoom>();
  auto* exit = engine::GameObject::Create("Exit", roomObject->transform())
                   ->AddComponent<game::DungeonEvent>();
  exit->dungeonEventType = game::DungeonEvent::DungeonEventType::Exit;
  exit->doorNumber = 5;
  room->dungeonEvent = exit;
  gm->Instance = gm;
  At(Zone::deepCave, Floor::boss, 3, 0);
  EXPECT_EQ(room->PreviewText(), "Exit to the Swamp");
}

}  // namespace
