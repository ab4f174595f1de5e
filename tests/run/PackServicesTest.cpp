// The run director's services on the backpack: pointer acceptance, the first free cell, gold put
// straight into the backpack, the nearest transform, the recolouring and the mana stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "items/StackableItem.h"
#include "progression/TutorialManager.h"
#include "tests/backpack/PackWorld.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::GridSquare;
using game::Item2;
using game::ItemMovement;
using pack_world::PackWorld;

// Puts the run director's backpack calls to work on a live engine world and reads the outcome off
// the scene objects: colliders, cell colours, item positions and stack amounts. The tests on this
// fixture share the director, the grid of cells and the item helpers that come with PackWorld. The
// PackQueries tests start a bare engine and make the few objects they need, as those calls work
// without a grid. Several tests first set a value that could not pass for the result, so that a
// call that did nothing would fail.
class PackServices : public PackWorld {};

// An object with no box collider also gives true, so the caller must know that there is one to
// look at.
bool CollidersOn(engine::GameObject* object) {
  for (auto* box : object->GetComponentsInChildren<engine::BoxCollider2D>(true))
    if (!box->enabled()) return false;
  return true;
}

TEST_F(PackServices, ItemCollidersFollowTheSwitchButDestroyedItemsAndStrangersKeepTheirs) {
  ItemMovement* live = MakeItem("Live", {5, 5});
  // A child with a collider of its own: the switch has to reach below the item's own object.
  engine::GameObject* part = GameObject::Create("Part", live->transform());
  part->AddComponent<engine::BoxCollider2D>();
  ItemMovement* gone = MakeItem("Gone", {6, 5});
  gone->gameObject()->GetComponent<Item2>()->destroyed = true;
  // Not under the items' parent: not one of the run's items.
  GameObject* stranger = GameObject::Create("Stranger");
  stranger->AddComponent<engine::BoxCollider2D>();
  stranger->AddComponent<Item2>();

  director->SetAllItemColliders(false);
  EXPECT_FALSE(live->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(part->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(CollidersOn(gone->gameObject()));
  EXPECT_TRUE(CollidersOn(stranger));
  for (GridSquare* cell : cells)
    EXPECT_FALSE(cell->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  // The items' parent was found by its tag and name.
  EXPECT_EQ(director->itemsParent.Get(), itemParent);

  // Turned off by hand before the pass that turns colliders on. Left on, it would read the same
  // whether the pass skipped the destroyed item or not.
  gone->gameObject()->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  director->SetAllItemColliders(true);
  EXPECT_TRUE(CollidersOn(live->gameObject()));
  EXPECT_FALSE(gone->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  for (GridSquare* cell : cells)
    EXPECT_TRUE(cell->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(PackServices, FirstFreeCellSkipsCoveredCellsAndIsNoneWhenThePackIsFull) {
  EXPECT_EQ(director->HasSpacePackGrid(), CellAt(0, 0));
  // Three cells wide and centred on x 1, it covers x 0 to 2 of row 0, so the next free cell is (0,
  // 1).
  MakeItem("Wide", {1, 0}, 3, true);  // covers the bottom row
  EXPECT_EQ(director->HasSpacePackGrid(), CellAt(0, 1));
  MakeItem("Middle", {1, 1}, 3, true);
  MakeItem("Top", {1, 2}, 3, true);
  // With the three rows covered the answer is null, which callers have to expect.
  EXPECT_EQ(director->HasSpacePackGrid(), nullptr);
}

TEST_F(PackServices, GoldForTheBackpackLandsOnTheCellInTheGrid) {
  director->goldPrefab = GoldTemplate();
  ASSERT_TRUE(director->goldPrefab);
  // The director stands away from the target cell, so a pile left at the director's own place
  // would fail the x and y checks.
  director->transform()->SetPosition({-4, -4, 3});

  director->AddGoldToPack(7, CellAt(2, 1));
  std::vector<ItemMovement*> piles;
  // Picking by the name of a copy keeps the template and other items out of the count.
  for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
    if (m->gameObject()->name() == "Gold(Clone)") piles.push_back(m);
  ASSERT_EQ(piles.size(), 1u);
  ItemMovement* pile = piles[0];
  EXPECT_TRUE(pile->inGrid);
  EXPECT_FALSE(Open(2, 1));
  EXPECT_TRUE(Open(1, 1));
  EXPECT_EQ(pile->gameObject()->GetComponent<game::StackableItem>()->amount, 7);
  const Vec3 at = pile->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 1);
  EXPECT_FLOAT_EQ(pile->transform()->localPosition().z, 0);

  // Without a cell no gold is made.
  director->AddGoldToPack(3, nullptr);
  // The one stack is the pile from the first call; a pile made for the null cell would make it
  // two.
  EXPECT_EQ(engine::World::FindObjectsOfType<game::StackableItem>().size(), 1u);
}

// Distance counts x and y alone, and a later entry must be strictly nearer to replace an earlier
// one. That is why b, 50 away in z, still ties with a, and whichever of the two is listed first
// wins.
TEST(PackQueries, ClosestTransformWithinBoundFirstOfEquals) {
  engine::Engine engine;
  auto at = [](float x, float y, float z) {
    engine::Transform* t = GameObject::Create("T")->transform();
    t->SetPosition({x, y, z});
    return t;
  };
  engine::Transform* a = at(1, 0, 0);
  engine::Transform* b = at(-1, 0, 50);  // as near as a in x and y
  engine::Transform* c = at(0, 3, 0);
  // From x 0 it is exactly 999 away and is refused; from x 0.5 it is 998.5 away and is chosen.
  engine::Transform* far = at(999, 0, 0);
  struct Case {
    const char* name;
    Vec3 start;
    std::vector<engine::Transform*> list;
    engine::Transform* expected;
  };
  const std::vector<Case> cases = {
      {"empty list", {0, 0, 0}, {}, nullptr},
      {"first of equals", {0, 0, 0}, {a, b, c}, a},
      {"order decides equals", {0, 0, 0}, {b, a, c}, b},
      {"nearest in x and y", {0, 2.5f, -9}, {a, b, c}, c},
      {"exactly 999 away is never chosen", {0, 0, 0}, {far}, nullptr},
      {"just within the bound", {0.5f, 0, 0}, {far}, far},
      {"missing entries are passed over", {0, 0, 0}, {nullptr, c}, c},
  };
  for (const Case& k : cases)
    EXPECT_EQ(game::GameManager::FindClosest(k.start, k.list), k.expected) << k.name;
}

// The shade needs both a forced placement and a tutorial that is truly done. With either one
// absent, the cells outside the placement turn white like those inside.
TEST_F(PackServices, RecolouringWhitensCellsAndShadesThoseOutsideAForcedPlacement) {
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  director->tutorialManager = tutorial;
  using Step = game::TutorialManager::TutorialSequence;
  struct Case {
    const char* name;
    bool forced;
    Step step;
    float outside;  // every channel of a cell outside the placement
  };
  const Case cases[] = {
      {"no forced placement", false, Step::trulyDone, 1},
      {"a forced placement after the tutorial", true, Step::trulyDone, 0.45f},
      {"a forced placement in the tutorial", true, Step::organizeChest, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the same cells, so they are set to a translucent red first; a colour left by
    // the case before cannot pass.
    for (GridSquare* cell : cells)
      cell->gameObject()->GetComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 0.5f};
    director->inSpecialReorg = c.forced;
    director->areasForSpecialReorganization = {{1, 1}};
    tutorial->tutorialSequence = c.step;
    director->ResetColors();
    const engine::Color inside =
        CellAt(1, 1)->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
    const engine::Color outside =
        CellAt(0, 2)->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_EQ(inside, (engine::Color{1, 1, 1, 1}));
    // Alpha is shaded along with the colour channels, so 0.45 is expected in all four.
    EXPECT_EQ(outside, (engine::Color{c.outside, c.outside, c.outside, c.outside}));
  }
}

TEST(PackQueries, ManaIsTheFirstManaStackRealOrNot) {
  engine::Engine engine;
  auto* director = GameObject::Create("Director")->AddComponent<game::GameManager>();
  director->ChangeMana(4);  // no stack: nothing happens
  EXPECT_EQ(director->GetCurrentMana(), 0);
  auto stack = [](const char* name, Item2::ItemType type, int amount) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Item2>()->itemType = {type};
    auto* s = g->AddComponent<game::StackableItem>();
    s->amount = amount;
    // Not real, and still counted below: the search goes by item type and does not ask for this
    // flag.
    s->real = false;
    return s;
  };
  stack("Gold", Item2::ItemType::Gold, 9);
  game::StackableItem* first = stack("Stone", Item2::ItemType::Mana, 2);
  game::StackableItem* second = stack("Stone2", Item2::ItemType::Mana, 5);
  EXPECT_EQ(director->GetCurrentMana(), 2);
  director->ChangeMana(3);
  // The first stack goes from 2 to 5 and the second keeps its 5. Had the change gone to the
  // second, they would read 2 and 8.
  EXPECT_EQ(first->amount, 5);
  EXPECT_EQ(second->amount, 5);
  director->ChangeMana(-1);
  EXPECT_EQ(director->GetCurrentMana(), 4);
}

}  // namespace
