// The gravity pass (heavy items sink, buoyant ones rise) and the puzzle variant's connection
// check with its outlines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backpack/Carving.h"
#include "backpack/ItemMovementManager.h"
#include "engine/render/Material.h"
#include "progression/RunTypeManager.h"
#include "tests/backpack/PackWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using game::Item2;
using game::ItemMovement;
using game::ItemMovementManager;
using Kind = Item2::ItemStatusEffect::Type;
using pack_world::PackWorld;
using RunProperty = game::RunType::RunProperty;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class Gravity : public PackWorld {
 public:
  ItemMovementManager* manager = nullptr;
  int constantChecks = 0;

  void SetUp() override {
    PackWorld::SetUp();
    manager = GameObject::Create("Movement")->AddComponent<ItemMovementManager>();
    engine->Step(1);
  }
  ItemMovement* Marked(const char* name, Vec2 at, Kind mark) {
    ItemMovement* m = MakeItem(name, at, 1, true);
    PackWorld::Mark(m, mark);
    return m;
  }
  // Runs passes until the manager is idle; the frames it took.
  int Settle() {
    manager->CheckForMovementPublic();
    int frames = 0;
    while (manager->isRunning && frames < 400) {
      engine->Step(1);
      ++frames;
    }
    engine->Step(30);  // the preview glides end
    return frames;
  }
};

TEST_F(Gravity, HeavyItemsSinkAsFarAsTheyFitOnePassAtATime) {
  // Scene order decides: the upper item comes first and is blocked, the lower one falls.
  ItemMovement* upper = Marked("upper", {0, 2}, Kind::heavy);
  ItemMovement* lower = Marked("lower", {0, 1}, Kind::heavy);
  manager->CheckForMovementPublic();
  EXPECT_TRUE(manager->isRunning);
  manager->CheckForMovementPublic();  // dropped: the running pass repeats
  int frames = 0, lowerLanded = -1, upperLanded = -1;
  while (manager->isRunning && frames < 400) {
    engine->Step(1);
    ++frames;
    if (lowerLanded < 0 && At(lower) == Vec2{0, 0}) lowerLanded = frames;
    if (upperLanded < 0 && At(upper) == Vec2{0, 1}) upperLanded = frames;
  }
  // The upper item falls in the pass after the one that moved the lower.
  EXPECT_GT(lowerLanded, 0);
  EXPECT_GT(upperLanded, lowerLanded + 1);
  engine->Step(30);
  EXPECT_FALSE(manager->isRunning);
  EXPECT_EQ(At(lower), (Vec2{0, 0}));
  EXPECT_EQ(At(upper), (Vec2{0, 1}));
  EXPECT_TRUE(upper->inGrid && lower->inGrid);
  EXPECT_TRUE(Open(0, 2));
}

TEST_F(Gravity, BuoyantItemsRiseAndLockedItemsBlock) {
  struct Row {
    const char* name;
    Kind mark;
    Vec2 start;
    bool lockedAbove, lockedBelow;
    Vec2 ends;
  };
  const std::vector<Row> rows = {
      {"buoyant rises to the top", Kind::buoyant, {1, 0}, false, false, {1, 2}},
      {"heavy falls to the floor", Kind::heavy, {1, 2}, false, false, {1, 0}},
      {"heavy on a locked item stays", Kind::heavy, {1, 2}, false, true, {1, 2}},
      {"buoyant under a locked item stays", Kind::buoyant, {1, 0}, true, false, {1, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    ItemMovement* m = Marked("marked", r.start, r.mark);
    if (r.lockedBelow) Marked("locked", r.start + Vec2{0, -1}, Kind::locked);
    if (r.lockedAbove) Marked("locked", r.start + Vec2{0, 1}, Kind::locked);
    const int frames = Settle();
    EXPECT_EQ(At(m), r.ends);
    EXPECT_TRUE(m->inGrid);
    // A pass that moves nothing ends after its end-of-frame and physics waits.
    if (r.ends == r.start) {
      EXPECT_LE(frames, 2);
    }
  }
}

TEST_F(Gravity, AGridChangeStartsThePass) {
  ItemMovement* heavy = Marked("heavy", {2, 2}, Kind::heavy);
  EXPECT_TRUE(manager->isRunning) << "putting it into the grid asked for a pass";
  engine->Step(60);
  EXPECT_EQ(At(heavy), (Vec2{2, 0}));
  EXPECT_FALSE(manager->isRunning);
}

// The puzzle run variant: a Weapon anchor of rarity Common at (0, 0), a Rare Weapon beside it,
// a Rare Shield beside that, and a Legendary Potion that touches only the shield.
class Puzzle : public Gravity {
 public:
  RunProperty property;
  std::shared_ptr<engine::Material> outline, standard;
  ItemMovement *anchor = nullptr, *weapon = nullptr, *shield = nullptr, *potion = nullptr;

  void SetUp() override {
    Gravity::SetUp();
    outline = std::make_shared<engine::Material>(engine::Material::Shader::Outline);
    standard = std::make_shared<engine::Material>(engine::Material::Shader::Standard);
    director->outlineItemMaterial = outline;
    director->standardItemMaterial = standard;
    anchor = Piece("anchor", {0, 0}, Item2::ItemType::Weapon, Item2::Rarity::Common);
    weapon = Piece("weapon", {1, 0}, Item2::ItemType::Weapon, Item2::Rarity::Rare);
    shield = Piece("shield", {2, 0}, Item2::ItemType::Shield, Item2::Rarity::Rare);
    potion = Piece("potion", {2, 1}, Item2::ItemType::Potion, Item2::Rarity::Legendary);
    property.type = RunProperty::Type::puzzleMode;
    property.assignedGameObject = {anchor->gameObject()};
    engine->Step(1);
  }
  ItemMovement* Piece(const char* name, Vec2 at, Item2::ItemType type, Item2::Rarity rarity) {
    ItemMovement* m = MakeItem(name, at, 1, true);
    Item2* item = m->gameObject()->GetComponent<Item2>();
    item->itemType = {type};
    item->rarity = rarity;
    return m;
  }
  static Color OutlineOf(ItemMovement* m) {
    auto material = m->gameObject()->GetComponent<engine::SpriteRenderer>()->sharedMaterial();
    return material ? material->color() : Color{1, 1, 1, 1};
  }
  void UseVariant() {
    auto* runs = GameObject::Create("RunTypes")->AddComponent<game::RunTypeManager>();
    runs->runType = std::make_shared<game::RunType>();
    runs->runProperties.push_back(std::make_shared<RunProperty>(property));
  }
};

TEST_F(Puzzle, ChainsJoinThroughSharedTypesOrRaritiesAndStrayItemsAreOutlinedRed) {
  EXPECT_FALSE(manager->CheckAllForValidPlacementBool(property));
  manager->CheckAllForValidPlacementPublic(property);
  EXPECT_EQ(OutlineOf(potion), kRed);
  for (ItemMovement* joined : {anchor, weapon, shield}) EXPECT_NE(OutlineOf(joined), kRed);

  // Taken out, the potion is no longer in play; back in beside the weapon, it still shares
  // nothing with its neighbours.
  potion->RemoveFromGrid();
  EXPECT_TRUE(manager->CheckAllForValidPlacementBool(property));
  manager->CheckAllForValidPlacementPublic(property);
  EXPECT_NE(OutlineOf(potion), kRed) << "an item out of play shows the standard material";
  potion->transform()->SetPosition({1, 1, 0});
  potion->AddToGrid();
  EXPECT_FALSE(manager->CheckAllForValidPlacementBool(property));

  // Made a weapon, the potion joins through the weapon below it.
  potion->gameObject()->GetComponent<Item2>()->itemType = {Item2::ItemType::Weapon};
  EXPECT_TRUE(manager->CheckAllForValidPlacementBool(property));
  manager->CheckAllForValidPlacementPublic(property);
  EXPECT_NE(OutlineOf(potion), kRed) << "joined again: the red outline goes";
}

TEST_F(Puzzle, WithoutAnchorsNothingIsConnectedAndEveryCarvingMustBe) {
  RunProperty none = property;
  none.assignedGameObject = {};
  EXPECT_FALSE(manager->CheckAllForValidPlacementBool(none));

  potion->RemoveFromGrid();
  ASSERT_TRUE(manager->CheckAllForValidPlacementBool(property));
  // A carving in the hand counts as in play.
  ItemMovement* carving = MakeItem("carving", {-2, 4});
  carving->gameObject()->GetComponent<Item2>()->itemType = {Item2::ItemType::Carving};
  EXPECT_FALSE(manager->CheckAllForValidPlacementBool(property));
}

TEST_F(Puzzle, AfterALoadTheAnchorIsBlueAndStrayItemsRedAgain) {
  UseVariant();
  // A loaded item has no material of its own yet.
  for (ItemMovement* m : {anchor, weapon, shield, potion})
    m->gameObject()->GetComponent<engine::SpriteRenderer>()->SetSharedMaterial(nullptr);
  manager->SetAllMaterials();
  EXPECT_EQ(OutlineOf(anchor), kBlue);
  EXPECT_EQ(OutlineOf(potion), kRed);
  EXPECT_EQ(OutlineOf(weapon), (Color{1, 1, 1, 1}));
  EXPECT_EQ(OutlineOf(shield), (Color{1, 1, 1, 1}));

  // Every grid change repaints in the variant: the weapon taken out cuts the shield off.
  weapon->RemoveFromGrid();
  EXPECT_EQ(OutlineOf(shield), kRed);
  EXPECT_EQ(OutlineOf(anchor), kBlue);
}

}  // namespace
