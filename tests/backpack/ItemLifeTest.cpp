// The two ends of an item's life in the backpack: the destruction in two steps and the
// first-frame set-up that a load repeats; and the waits of a purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "items/StackableItem.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/SaveManager.h"
#include "tests/backpack/PackWorld.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::Item2;
using game::ItemMovement;
using pack_world::PackWorld;
using Trigger = Item2::Trigger::ActionTrigger;

class ItemLife : public PackWorld {
 public:
  static engine::EngineOptions Shipped() {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    return o;
  }
  int Queued(Trigger trigger) const {
    return int(std::count_if(flow->queuedConsiderations.begin(), flow->queuedConsiderations.end(),
                             [&](const auto& c) { return c.trigger == trigger; }));
  }
  // Raised triggers wait in the combat flow's queue, so the test can count them.
  void HoldTriggers() {
    flow->isCheckingEffects = true;
    flow->queuedConsiderations.clear();
  }
  game::Status* MakePlayer(int health) {
    GameObject* g = GameObject::Create("Player");
    // A combatant's status lives on an object of its own that follows its owner.
    auto* status = GameObject::Create("PlayerStatus")->AddComponent<game::Status>();
    status->parent = g;
    status->maxHealth = status->health = health;
    g->AddComponent<game::Player>()->stats = status;
    return status;
  }
  static Item2* ItemOf(ItemMovement* m) { return m->gameObject()->GetComponent<Item2>(); }
  game::StackableItem* Gold(int amount) {
    GameObject* pile = GameObject::Create("Gold");
    pile->transform()->SetPosition({20, 20, 0});
    pile->AddComponent<Item2>()->itemType = {Item2::ItemType::Gold};
    auto* stack = pile->AddComponent<game::StackableItem>();
    stack->real = true;
    stack->amount = amount;
    return stack;
  }
};

TEST_F(ItemLife, DestroyingTwiceRaisesOneOnDestroyAndLeavesTheItemHiddenOutOfTheGrid) {
  ItemMovement* m = MakeItem("sword", {1, 1}, 1, true);
  engine->Step(1);
  director->draggingItem = m;
  m->isDragging = true;
  HoldTriggers();
  m->DelayDestroy();
  m->DelayDestroy();
  EXPECT_EQ(Queued(Trigger::onDestroy), 1);
  EXPECT_TRUE(ItemOf(m)->destroyed);
  EXPECT_FALSE(m->inGrid);
  EXPECT_TRUE(Open(1, 1));
  EXPECT_FALSE(director->draggingItem);
  EXPECT_FALSE(m->isDragging);
  EXPECT_FALSE(m->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(m->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  ASSERT_EQ(flow->itemsDestroyedInThisEffectSequence.size(), 1u);
  // The object stays until the combat flow's clean-up.
  flow->DoAllSavedDestroys();
  engine->Step(1);
  EXPECT_EQ(engine::World::FindObjectOfType<ItemMovement>(), nullptr);
}

TEST_F(ItemLife, DestroyingDuringASpecialReorganisationRaisesNoOnDestroy) {
  ItemMovement* m = MakeItem("sword", {1, 1}, 1, true);
  engine->Step(1);
  director->inSpecialReorg = true;
  HoldTriggers();
  m->DelayDestroy();
  EXPECT_EQ(Queued(Trigger::onDestroy), 0);
  EXPECT_EQ(Queued(Trigger::onRemove), 1);
  EXPECT_FALSE(m->inGrid);
  EXPECT_TRUE(Open(1, 1));
}

TEST_F(ItemLife, DestroyingACoreOrAKeptItemEndsTheRun) {
  struct Case {
    const char* name;
    bool core, kept;
    int health;
  };
  for (const Case& c : {Case{"core", true, false, 0}, Case{"kept by the variant", false, true, 0},
                        Case{"ordinary", false, false, 30}}) {
    SCOPED_TRACE(c.name);
    Rebuild();
    game::Status* status = MakePlayer(30);
    ItemMovement* m = MakeItem("heart", {0, 0}, 1, true);
    if (c.core) ItemOf(m)->itemType = {Item2::ItemType::Core};
    if (c.kept) {
      auto* runs = GameObject::Create("RunTypes")->AddComponent<game::RunTypeManager>();
      runs->runType = std::make_shared<game::RunType>();
      auto keep = std::make_shared<game::RunType::RunProperty>();
      keep->type = game::RunType::RunProperty::Type::mustKeep;
      keep->assignedGameObject = {m->gameObject()};
      runs->runProperties.push_back(keep);
    }
    engine->Step(1);
    m->DelayDestroy();
    EXPECT_EQ(status->health, c.health);
  }
}

TEST_F(ItemLife, ABoughtItemDestroyedDuringTheVisitGivesNoGoldBack) {
  std::vector<std::string> errors;
  director->goldPrefab = engine::Template::Create(
      "test/Gold.json",
      {{"name", "Gold"},
       {"components",
        {{{"type", "Item2"}, {"fields", {{"itemType", {"Gold"}}}}}, {{"type", "StackableItem"}}}}},
      errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameObject::Create("Keeper")->AddComponent<game::Store>();
  Gold(20);
  ItemMovement* m = MakeItem("offer", {1, 1}, 1, true);
  Item2* item = ItemOf(m);
  item->isForSale = true;
  item->cost = 5;
  engine->Step(3);  // the gold stack becomes the real one two waits after its first frame
  ASSERT_EQ(director->GetCurrentGold(), 20);
  m->DelayDestroy();
  engine->Step(10);
  EXPECT_EQ(director->GetCurrentGold(), 20);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::StackableItem>().size(), 1u) << "no pile made";

  // Taken out of the grid alive, an offer goes back on sale and its price is returned.
  ItemMovement* other = MakeItem("other offer", {0, 0}, 1, true);
  ItemOf(other)->isForSale = true;
  ItemOf(other)->cost = 5;
  engine->Step(1);
  other->RemoveFromGrid();
  engine->Step(3);  // the returned pile joins the player's gold
  EXPECT_EQ(director->GetCurrentGold(), 25);
}

TEST_F(ItemLife, APurchaseIsPaidAfterFourWaitsAndOwnedAfterEight) {
  GameObject::Create("Keeper")->AddComponent<game::Store>();
  Gold(20);
  ItemMovement* m = MakeItem("offer", {-2, -1});
  m->returnsToOutOfInventoryPosition = true;
  Item2* item = ItemOf(m);
  item->isForSale = true;
  item->cost = 5;
  engine->Step(1);
  m->transform()->SetPosition({1, 1, 0});
  m->AddToGrid();
  m->StartRoutine(m->ChangeItemAfterDelay());
  std::vector<int> gold;
  std::vector<bool> owned;
  for (int frame = 0; frame < 6; ++frame) {
    engine->Step(1);
    gold.push_back(director->GetCurrentGold());
    owned.push_back(item->isOwned);
  }
  // Placed between frames: the end of frame 1, the physics step of frame 2, the end of frame 2
  // and the physics step of frame 3 pay the price in frame 3; eight such waits make the item
  // the player's in frame 5.
  EXPECT_EQ(gold, (std::vector<int>{20, 20, 15, 15, 15, 15}));
  EXPECT_EQ(owned, (std::vector<bool>{false, false, false, false, true, true}));
  EXPECT_FALSE(item->isForSale);
  EXPECT_FALSE(m->returnsToOutOfInventoryPosition);
}

// Called by name as designer data calls it: the item's own new modifier destroys it through the
// effect resolution, which raises onDestroy as any destruction does.
TEST_F(ItemLife, SpecialDestroyRunsThroughTheItemsOwnModifier) {
  ItemMovement* m = MakeItem("sword", {1, 1}, 1, true);
  engine->Step(1);
  ASSERT_TRUE(engine::TypeRegistry::Call(*m, "SpecialDestroy"));
  ASSERT_EQ(ItemOf(m)->modifiers.size(), 1u);
  const auto& modifier = *ItemOf(m)->modifiers[0];
  EXPECT_EQ(modifier.trigger->trigger, Trigger::onRemove);
  ASSERT_EQ(modifier.effects.size(), 1u);
  EXPECT_EQ(modifier.effects[0]->type, Item2::Effect::Type::Destroy);
  for (int frame = 0; frame < 30 && flow->isCheckingEffects; ++frame) engine->Step(1);
  EXPECT_TRUE(ItemOf(m)->destroyed);
  EXPECT_FALSE(m->inGrid);
  EXPECT_TRUE(Open(1, 1));
}

// The set-up builds the border of an item lying in the grid, as after a load, and a second run
// replaces it rather than adding pieces.
TEST_F(ItemLife, SetUpBuildsTheBorderOfAnItemInTheGridOnce) {
  Rebuild(Shipped());
  ItemMovement* m = MakeItem("shield", {0, 0}, 2);
  m->inGrid = true;  // restored from a save
  engine->Step(1);
  ASSERT_TRUE(m->itemBackgroundBordersParent);
  EXPECT_EQ(m->itemBackgroundBordersParent->childCount(), 2u);
  m->SetupAfterSavingAndLoading();
  engine->Step(1);
  EXPECT_EQ(m->itemBackgroundBordersParent->childCount(), 2u);
  ItemMovement* loose = MakeItem("loose", {-2, -3});
  engine->Step(1);
  EXPECT_TRUE(!loose->itemBackgroundBordersParent ||
              loose->itemBackgroundBordersParent->childCount() == 0);
}

// An offer waiting at its home spot bobs up to 0.125 above it and back in 3 s, at local depth 2,
// each offer in its own phase; drawing the phases leaves the shared generator alone. An item in
// the grid or held stays put.
TEST_F(ItemLife, OffersBobAtTheirHomeSpotsOutOfStep) {
  engine::Random::InitState(7);
  const engine::Random::State before = engine::Random::state();
  std::vector<ItemMovement*> offers;
  for (float x : {-3.0f, -2.0f}) {
    ItemMovement* m = MakeItem("offer", {x, -3});
    m->returnsToOutOfInventoryPosition = true;
    m->outOfInventoryPosition = {x, -3, 0};
    offers.push_back(m);
  }
  ItemMovement* placed = MakeItem("placed", {1, 1}, 1, true);
  placed->returnsToOutOfInventoryPosition = true;
  placed->outOfInventoryPosition = {-1, -3, 0};
  engine->Step(1);
  EXPECT_EQ(engine::Random::state(), before);
  EXPECT_NE(offers[0]->bounceTime, offers[1]->bounceTime);
  float low = 99, high = -99;
  for (int frame = 0; frame < 150; ++frame) {  // 3 s
    engine->Step(1);
    const engine::Vec3 p = offers[0]->transform()->localPosition();
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.z, 2);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  EXPECT_NEAR(low, -3, 0.01f);
  EXPECT_NEAR(high, -3 + 0.125f, 0.01f);
  EXPECT_EQ(At(placed), (Vec2{1, 1}));
}

TEST_F(ItemLife, SetUpRoundsCollidersToWholeCells) {
  struct Case {
    Vec2 size, rounded;
  };
  for (const Case& c : {Case{{2.5f, 0.4f}, {2, 1}}, Case{{3.5f, 1}, {4, 1}},
                        Case{{1.5f, 0.6f}, {2, 1}}, Case{{0.2f, 0}, {1, 1}}}) {
    ItemMovement* m = MakeItem("odd", {-2, -3});
    m->gameObject()->GetComponent<engine::BoxCollider2D>()->SetSize(c.size);
    engine->Step(1);
    EXPECT_EQ(m->gameObject()->GetComponent<engine::BoxCollider2D>()->size(), c.rounded)
        << c.size.x << " x " << c.size.y;
    EXPECT_EQ(m->size, c.rounded);
    // Run again, as a load does: nothing changes.
    m->SetupAfterSavingAndLoading();
    EXPECT_EQ(m->gameObject()->GetComponent<engine::BoxCollider2D>()->size(), c.rounded);
    engine::Destroy(m->gameObject());
  }
}

TEST_F(ItemLife, SetUpGivesTheItemOneStillBodyAndKeepsABodyItHas) {
  ItemMovement* m = MakeItem("plain", {-2, -3});
  ItemMovement* kinematic = MakeItem("kinematic", {2, -3});
  kinematic->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(
      engine::Rigidbody2D::BodyType::Kinematic);
  engine->Step(1);
  auto bodies = m->gameObject()->GetComponents<engine::Rigidbody2D>();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]->bodyType(), engine::Rigidbody2D::BodyType::Static);
  m->SetupAfterSavingAndLoading();  // as a load runs it again
  EXPECT_EQ(m->gameObject()->GetComponents<engine::Rigidbody2D>().size(), 1u);
  auto kept = kinematic->gameObject()->GetComponents<engine::Rigidbody2D>();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->bodyType(), engine::Rigidbody2D::BodyType::Kinematic);
}

TEST_F(ItemLife, AReloadedCurseGetsCurseSparklesAndARelicRelicSparkles) {
  auto* saves = GameObject::Create("Saves")->AddComponent<game::SaveManager>();
  GameObject* curseSparkles = GameObject::Create("CurseSparkles");
  GameObject* relicSparkles = GameObject::Create("RelicSparkles");
  curseSparkles->SetActive(false);
  relicSparkles->SetActive(false);
  saves->curseParticles = curseSparkles->transform();
  saves->relicParticles = relicSparkles->transform();
  struct Case {
    Item2::ItemType type;
    bool hadParticles;
    const char* expected;  // name of the particle object after the set-up; null for none
  };
  for (const Case& c : {Case{Item2::ItemType::Curse, true, "CurseSparkles(Clone)"},
                        Case{Item2::ItemType::Relic, true, "RelicSparkles(Clone)"},
                        Case{Item2::ItemType::Weapon, true, "OwnSparkles"},
                        Case{Item2::ItemType::Curse, false, nullptr}}) {
    ItemMovement* m = MakeItem("loaded", {-2, -3});
    ItemOf(m)->itemType = {c.type};
    if (c.hadParticles) {
      // A curse saved with the sparkles of a relic.
      GameObject* own = GameObject::Create("OwnSparkles", m->transform());
      m->myParticles = own;
    }
    engine->Step(1);
    if (!c.expected) {
      EXPECT_FALSE(m->myParticles);
    } else {
      ASSERT_TRUE(m->myParticles);
      EXPECT_EQ(m->myParticles->name(), c.expected);
      EXPECT_EQ(m->myParticles->transform()->parent(), m->transform());
      EXPECT_TRUE(m->myParticles->activeSelf());
    }
    engine::Destroy(m->gameObject());
    engine->Step(1);
  }
}

}  // namespace
