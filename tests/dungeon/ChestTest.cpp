// The chest of a chest room: when a tap opens it, what a standard chest spills, and the mimic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "dungeon/Chest.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace {

using game::Chest;
using game::DungeonEvent;
using Prop = DungeonEvent::EventProperty::Type;

// Opens chests in a small hand-made chest room and checks what comes out: items, nothing, or an
// enemy. SetUp creates the manager, the player and the event, runs a frame, and lets the event's
// Play bring in the chest, which is then found by type. Each test calls Chest::Open as a tap would
// and reads the outcome from the world, the event and the manager. The engine is built with the
// content directory, so template paths are relative to it.
std::shared_ptr<engine::Template> Load(const std::string& path) {
  return engine::AssetDatabase::Load<engine::Template>(path);
}

// The path is joined at compile time, so PD_SOURCE_DIR must be a string literal.
engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

// A run director with a small item pool, the player figure's stage, and a chest room's event.
class ChestRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
    gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::second;
    gm->floor_ = 3;
    auto* stage = engine::GameObject::Create("Stage");
    engine::GameObject::Create("Player", stage->transform())->AddComponent<game::Player>();
    event = engine::GameObject::Create("Event")->AddComponent<DungeonEvent>();
    event->dungeonEventType = DungeonEvent::DungeonEventType::Chest;
    event->itemsToSpawn = {Load("templates/dungeon/figures/ChestFigure.json")};
    event->AddEventProperty(Prop::mimic, -999);  // rolled: not a mimic
    e.Step(1);
    // Assigned after the first frame, so these two templates are the pool whatever that frame did
    // to it.
    gm->itemsToSpawn = {Load("templates/items/Dagger.json"), Load("templates/items/Sword.json")};
    event->Play();
    chest = engine::World::FindObjectOfType<Chest>();
    ASSERT_TRUE(chest);
  }
  // Setup leaves no items lying in the world, so this count is exactly what a chest has spilled.
  static std::vector<game::Item2*> Items() {
    return engine::World::FindObjectsOfType<game::Item2>();
  }

  // Constructed before SetUp runs, as creating objects and loading templates need it. The pointers
  // below are plain references into its world and own nothing.
  engine::Engine e{ContentOptions()};
  game::GameManager* gm = nullptr;
  DungeonEvent* event = nullptr;
  Chest* chest = nullptr;
};

TEST_F(ChestRoom, AStandardChestSpillsFourItemsMadeByABoxOnce) {
  chest->Open();
  EXPECT_TRUE(chest->isOpen);
  EXPECT_TRUE(event->IsFinished());
  EXPECT_EQ(gm->inventoryPhase, game::GameManager::InventoryPhase::open);
  ASSERT_EQ(Items().size(), 4u);
  for (const game::Item2* item : Items()) EXPECT_TRUE(item->CreateFromBox);
  chest->Open();
  EXPECT_EQ(Items().size(), 4u) << "an open chest ignores taps";
}

TEST_F(ChestRoom, ATapWhileTravellingOrOnAnEventOpensNothing) {
  // Each pass sets one flag and clears the other, which shows that either one alone blocks the
  // tap.
  for (bool travelling : {true, false}) {
    gm->travelling = travelling;
    gm->viewingEvent = !travelling;
    chest->Open();
    EXPECT_FALSE(chest->isOpen) << travelling;
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(event->IsFinished());
  }
}

TEST_F(ChestRoom, AMimicBecomesItsEnemyStrongerWithTheFloor) {
  struct Case {
    int floor;
    int health;
    float low;  // of the slime's first attack, whose low end is 3
  };
  chest->mimicPrefab = Load("templates/enemies/Slime.json");
  // Values of one type add up, so without the removal the property would be -999 + 1 = -998 and
  // the chest would still not be a mimic.
  event->RemoveEventProperty(Prop::mimic);
  event->AddEventProperty(Prop::mimic, 1);
  // Unlike the raw pointer, this reference tests false once its object is destroyed, which the
  // last check relies on.
  const engine::Ref<Chest> theChest(chest);
  // The leading float keeps the division fractional: 9 / 7 * 5 is about 6.43, with a high end of
  // about 7.71. On floor 20 the range is 25 to 30.
  for (const Case& c : {Case{3, 56, 3.0f * 3 / 7 * 5}, Case{20, 220, 25}}) {
    gm->floor_ = c.floor;
    // Each case opens a fresh copy, which already carries the mimic prefab set above; the original
    // stays closed for the next copy.
    engine::GameObject* copy = engine::Instantiate(chest->gameObject());
    Chest* mimic = copy->GetComponent<Chest>();
    mimic->dungeonEvent = event;
    mimic->Open();
    // Read before the enemy's own first frame, which scales it for deep floors.
    const auto enemies = engine::World::FindObjectsOfType<game::Enemy>();
    ASSERT_FALSE(enemies.empty()) << c.floor;
    game::Enemy* enemy = enemies.back();
    EXPECT_EQ(enemy->health, c.health) << c.floor;
    const auto& attack = enemy->possibleAttacks.front()->attacks.front();
    EXPECT_FLOAT_EQ(attack->powerRange.x, c.low) << c.floor;
    EXPECT_FLOAT_EQ(attack->powerRange.y, 1.2f * c.low) << c.floor;
    EXPECT_TRUE(Items().empty()) << "a mimic spills nothing";
    // The enemy is removed and a frame run, so that the next case's search does not pick up this
    // one.
    engine::Destroy(enemy->gameObject());
    e.Step(1);
  }
  EXPECT_TRUE(theChest) << "only the copies were opened";
}

}  // namespace
