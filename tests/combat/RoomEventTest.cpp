// A room's enemy event starting the battle: the enemy group from its templates, placed beside the
// player figure, and the combat flow's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dungeon/DungeonEvent.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;
using Phase = GameFlowManager::BattlePhase;

namespace {

// Moves the player under a separate "Figures" object, so a test can tell an enemy placed as the
// player's sibling from one left at the top level.
struct RoomEvent : CombatWorld {
  RoomEvent() : CombatWorld(FixtureContent("combat")) {
    figures = engine::GameObject::Create("Figures");
    AddPlayer(20);
    engine::World::FindObjectOfType<game::Player>()->transform()->SetParent(figures->transform());
    engine::GameObject* spawn = engine::GameObject::Create("Spawn");
    // The 3 here is the 3 in the expected x of the placement test; change both together.
    spawn->transform()->SetPosition({3, 0, 0});
    director->spawnPosition = spawn->transform();
  }
  engine::GameObject* figures = nullptr;
};

TEST(RoomEventBattle, AnEnemyEventPlacesItsGroupAndStartsTheCombat) {
  RoomEvent f;
  auto slime = CombatWorld::LoadTemplate("templates/enemies/Slime.json");
  ASSERT_TRUE(slime);
  engine::GameObject* room = engine::GameObject::Create("Room");
  auto* event = room->AddComponent<game::DungeonEvent>();
  event->dungeonEventType = game::DungeonEvent::DungeonEventType::Enemy;
  // The same template twice gives two enemies, which brings the spacing between neighbours into
  // play.
  event->itemsToSpawn = {slime, slime};
  f.engine.Step(1);
  EXPECT_EQ(f.flow->battlePhase, Phase::outOfBattle);

  event->Play();
  std::vector<Enemy*> enemies = engine::World::FindObjectsOfType<Enemy>();
  ASSERT_EQ(enemies.size(), 2u);
  // The expected x falls as k grows, so this also relies on the enemies being found in the order
  // they were placed.
  for (size_t k = 0; k < enemies.size(); ++k) {
    engine::Transform* t = enemies[k]->transform();
    engine::Vec2 size = enemies[k]->gameObject()->GetComponent<engine::BoxCollider2D>()->size();
    EXPECT_EQ(t->parent(), f.figures->transform()) << "a sibling of the player figure";
    // The x plus half the width comes to 4 for the first enemy and 2 for the second; a width of 1
    // would give 3.5 and 1.5.
    EXPECT_FLOAT_EQ(t->localPosition().x, 3 - 2.0f * k + 1 - size.x / 2);
    // Taking off half the height leaves -4.8 for any size, so tall and short enemies share one
    // ground line.
    EXPECT_FLOAT_EQ(t->localPosition().y, size.y / 2 - 4.8f);
    EXPECT_FLOAT_EQ(t->localPosition().z, 1);
  }
  ASSERT_TRUE(f.StepUntil([&] { return f.flow->battlePhase == Phase::playerTurn; }));
  EXPECT_EQ(f.flow->turnNumber, 1);
}

TEST(RoomEventBattle, OtherKindsOfEventStartNoCombat) {
  RoomEvent f;
  engine::GameObject* room = engine::GameObject::Create("Room");
  auto* event = room->AddComponent<game::DungeonEvent>();
  // Only the kind differs in substance from the enemy case: the spawn list has an entry, so an
  // empty list can't explain the missing enemies.
  event->dungeonEventType = game::DungeonEvent::DungeonEventType::Elite;
  event->itemsToSpawn = {CombatWorld::LoadTemplate("templates/enemies/Slime.json")};
  event->Play();
  // A few frames pass first, so a start that comes late would still be caught.
  f.engine.Step(5);
  EXPECT_TRUE(engine::World::FindObjectsOfType<Enemy>().empty());
  EXPECT_EQ(f.flow->battlePhase, Phase::outOfBattle);
}

}  // namespace
