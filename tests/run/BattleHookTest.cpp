// The run director's battle hooks: the target choice with blocking enemies and its marker, the
// reward box of an enemy's death, the encounter record and gold held as item stacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/IApp.h"
#include "combat/Enemy.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/service/ServiceCore.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "tests/run/RunFixtures.h"
#include "tests/support/FakeApp.h"

using game::Enemy;
using game::GameManager;
using Floor = game::DungeonLevel::Floor;

namespace {

// The app service as far as the battle hooks ask it: the reward box template.
using BoxApp = testing_support::FakeApp;

// A parse problem is recorded as a test failure with the first error's text, and the template is
// still returned. EXPECT is used because gtest's fatal ASSERT works only in functions that return
// void.
std::shared_ptr<engine::Template> MakeTemplate(const nlohmann::json& root) {
  std::vector<std::string> errors;
  auto t =
      engine::Template::Create("templates/test/" + root.value("name", "T") + ".json", root, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return t;
}

// Names must match in full. A copy spawned from a template carries a suffix, so a spawned "Box" is
// searched for as "Box(Clone)".
std::vector<engine::GameObject*> Named(const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (engine::Transform* t : engine::World::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->name() == name) found.push_back(t->gameObject());
  return found;
}

using run_test::NextRollIs;

class BattleHooks : public ::testing::Test {
 protected:
  // The app service is bound before the director is created, so the director can find it from the
  // start. The core owns the service and app is a borrowed pointer to it.
  BattleHooks() {
    app = core.Bind<game::IApp>(std::make_unique<BoxApp>());
    app->box = MakeTemplate({{"name", "Box"}});
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
  }

  // The box is 2 wide and 4 high, so enemies 2 apart stand side by side with touching edges. The
  // blocking property goes on the Enemy component and does not change the collider.
  Enemy* AddEnemy(const std::string& name, float x, bool blocking = false) {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition({x, 1, 0});
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 4});
    auto* enemy = object->AddComponent<Enemy>();
    if (blocking) enemy->AddProperty(Enemy::EnemyProperty::Type::blocking);
    return enemy;
  }

  engine::Engine engine_;
  engine::ServiceCore core;
  BoxApp* app = nullptr;
  GameManager* gm = nullptr;
};

// A lower x is further in front. A blocker left of the tapped enemy takes the target, and of two
// the leftmost does: "bbT" gives 0. A blocker behind changes nothing, so "Tb." stays at 0, and a
// tapped blocker with a plain enemy before it keeps the target, so ".B" gives 1.
TEST_F(BattleHooks, ABlockingEnemyInFrontTakesTheTarget) {
  struct Case {
    const char* row;  // left to right: '.' plain, 'b' blocking; upper case is the tapped one
    const char* wanted;
  };
  for (const Case& c : {Case{".T.", "1"}, Case{"b.T", "0"}, Case{".bT", "1"}, Case{"Tb.", "0"},
                        Case{"bbT", "0"}, Case{"T", "0"}, Case{".B", "1"}}) {
    // Destroying takes effect with the frame, so the step below must run before the next row is
    // built. Otherwise old blockers could still take the target.
    for (Enemy* old : engine::World::FindObjectsOfType<Enemy>()) engine::Destroy(old->gameObject());
    engine_.Step(1);
    const std::string cells = c.row;
    Enemy* tapped = nullptr;
    // Created right to left, so that creation order is not the left-to-right order.
    for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
      const char cell = cells[static_cast<size_t>(i)];
      // The name is the cell's index in the row, which lets the wanted target be written as plain
      // text.
      Enemy* enemy =
          AddEnemy(std::to_string(i), 2.f * static_cast<float>(i), cell == 'b' || cell == 'B');
      if (cell == 'T' || cell == 'B') tapped = enemy;
    }
    gm->SelectEnemy(tapped);
    ASSERT_TRUE(gm->targetedEnemy) << c.row;
    EXPECT_EQ(gm->targetedEnemy->gameObject()->name(), c.wanted) << c.row;
  }
}

// The enemy stands at (4, 1) and its collider is offset by (1, 0.5), so the box's centre is (5,
// 1.5). The marker itself goes to the enemy's position, while its two children are placed around
// the box's centre.
TEST_F(BattleHooks, TheMarkerFramesTheTargetsCollider) {
  auto* marker = engine::GameObject::Create("Marker");
  engine::GameObject::Create("A", marker->transform());
  engine::GameObject::Create("B", marker->transform());
  // A scale other than 1 shows that selecting a target resets it.
  marker->transform()->SetLocalScale({3, 3, 3});
  gm->targetTransform = marker->transform();
  Enemy* enemy = AddEnemy("Slime", 4);
  enemy->gameObject()->GetComponent<engine::BoxCollider2D>()->SetOffset({1, 0.5f});
  gm->SelectEnemy(enemy);
  EXPECT_EQ(marker->transform()->position(), (engine::Vec3{4, 1, -1}));
  EXPECT_EQ(marker->transform()->localScale(), (engine::Vec3{1, 1, 1}));
  // The first child sits up and left of the centre and the second down and right, by 0.5 across
  // and 1 in height: a quarter of the 2 by 4 box. So 5 - 0.5 = 4.5 and 1.5 + 1 = 2.5.
  EXPECT_EQ(marker->transform()->GetChild(0)->position(), (engine::Vec3{4.5f, 2.5f, -1}));
  EXPECT_EQ(marker->transform()->GetChild(1)->position(), (engine::Vec3{5.5f, 0.5f, -1}));
}

TEST_F(BattleHooks, RewardBoxDropsOnlyOffIntroAndBossFloorsWithAnotherEnemyLeft) {
  struct Case {
    Floor floor;
    int enemies;
    int roll;
    bool box;
  };
  // Rolls 24 and 25 mark the edge: 24 still drops a box and 25 does not. The last three cases use
  // roll 0, which would drop one, so the lone enemy or the floor must be what prevents it.
  for (const Case& c : {Case{Floor::first, 2, 24, true}, Case{Floor::first, 2, 25, false},
                        Case{Floor::second, 3, 0, true}, Case{Floor::first, 1, 0, false},
                        Case{Floor::intro, 2, 0, false}, Case{Floor::boss, 2, 0, false}}) {
    for (Enemy* old : engine::World::FindObjectsOfType<Enemy>()) engine::Destroy(old->gameObject());
    // Ending combat removes the box an earlier case left, and the step completes the removal.
    // Without it the second case would count the first one's box.
    gm->OnStopCombat();
    engine_.Step(1);
    // The count includes the dying enemy, which is still in the world when the hook is called.
    for (int i = 0; i < c.enemies; ++i) AddEnemy("E" + std::to_string(i), static_cast<float>(i));
    gm->dungeonLevel->currentFloor = c.floor;
    // Set right before the death, so that nothing in between can draw the prepared roll.
    NextRollIs(c.roll);
    gm->OnEnemyDie({1.5f, -2, 0});
    auto boxes = Named("Box(Clone)");
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << c.enemies << " roll " << c.roll;
    if (c.box) {
      // The box takes the x of the death, but not its height: the enemy died at -2 and the box
      // appears at 3.8.
      EXPECT_EQ(boxes[0]->transform()->position(), (engine::Vec3{1.5f, 3.8f, 0}));
    }
  }
  // Unopened boxes vanish with the end of the battle.
  gm->OnStopCombat();
  engine_.Step(1);
  EXPECT_TRUE(Named("Box(Clone)").empty());
}

TEST_F(BattleHooks, EncounterTextListsTheEnemiesInSearchOrder) {
  gm->gameObject()->AddComponent<game::AnalyticsManager>();
  gm->analyticsManager = gm->gameObject()->GetComponent<game::AnalyticsManager>();
  AddEnemy("Slime(Clone)", 0);
  AddEnemy("Bat(Clone)", 2);
  gm->AnalyzeEnemies();
  // Every entry brings its own separator, so the text starts with a comma. The "(Clone)" suffix is
  // dropped and the rest is in capitals.
  EXPECT_EQ(gm->currentEnemyEncounter, ", SLIME, BAT");  // the item keys of the names
}

TEST_F(BattleHooks, GoldIsTheRealStackAndNewGoldIsAPileOfTheAmount) {
  // The template's amount is 0, so the 5 found on the new pile must come from the call.
  gm->goldPrefab = MakeTemplate({{"name", "Gold"},
                                 {"components",
                                  {{{"type", "Item2"}, {"fields", {{"itemType", {"Gold"}}}}},
                                   {{"type", "StackableItem"}, {"fields", {{"amount", 0}}}}}}});
  auto addStack = [](int amount, bool real) {
    auto* object = engine::GameObject::Create("Pile");
    object->AddComponent<game::Item2>()->itemType = {game::Item2::ItemType::Gold};
    auto* stack = object->AddComponent<game::StackableItem>();
    stack->amount = amount;
    stack->real = real;
    return stack;
  };
  // The real stack is created between two others, so taking the first or last stack found, or the
  // sum of 19, would not give 9.
  addStack(4, false);
  game::StackableItem* real = addStack(9, true);
  addStack(6, false);
  EXPECT_EQ(gm->GetCurrentGold(), 9);
  gm->ChangeGold(-3);
  EXPECT_EQ(real->amount, 6);
  // A change of 0 must not spawn a pile. The single pile counted below covers both calls.
  gm->ChangeGold(0);
  gm->ChangeGold(5);
  auto piles = Named("Gold(Clone)");
  ASSERT_EQ(piles.size(), 1u);
  EXPECT_EQ(piles[0]->GetComponent<game::StackableItem>()->amount, 5);
}

}  // namespace
