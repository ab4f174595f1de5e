// The level-up's cell blocks: snapping to the lattice, where they anchor and what that spends,
// lifting an anchored block again, and a drag turned by a key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backpack/GridBlock.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "tests/backpack/PackWorld.h"

namespace {

using namespace pack_world;
using game::GridBlock;

/// The 3 x 3 backpack (cells at 0..2) with a level-up granting blocks, one unlock left.
class Blocks : public PackWorld {
 public:
  game::LevelUpManager* levelUp = nullptr;

  void SetUp() override {
    PackWorld::SetUp();
    levelUp = GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
    levelUp->Reward = std::make_shared<game::Character::LevelUp::Reward>();
    levelUp->numberToUnlock = 1;
    levelUp->maxSizeX = 2;
  }
  /// A block of `size` under the grid parent at `at`, with cells at the local points.
  GridBlock* MakeBlock(Vec2 size, const std::vector<Vec2>& cellsAt, Vec2 at = {-5.5f, -2.5f}) {
    GameObject* g = GameObject::Create("Block", gridParent->transform());
    g->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* block = g->AddComponent<GridBlock>();
    block->size = size;
    for (Vec2 c : cellsAt) {
      GameObject* cell = GameObject::Create("BlockCell", g->transform());
      cell->SetTag("GridSquare");
      cell->transform()->SetLocalPosition({c.x, c.y, 0});
      cell->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
      cell->AddComponent<engine::SpriteRenderer>();
      cell->AddComponent<GridSquare>();
    }
    return block;
  }
  /// Lets the block go at the local point, as the release of a drag does.
  static void DropAt(GridBlock* block, Vec2 at) {
    block->isDragging = true;
    block->transform()->SetLocalPosition({at.x, at.y, -2});
    block->StopDrag();
  }
  /// The block's former cells now in the grid, as "x,y" with "!" for a red one.
  std::vector<std::string> Handed(const GridBlock* block) {
    std::vector<std::string> out;
    for (const auto& t : block->transforms) {
      const Vec3 p = t->localPosition();
      const bool red = t->gameObject()->GetComponent<engine::SpriteRenderer>()->color ==
                       engine::Color{1, 0, 0, 1};
      out.push_back(std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + (red ? "!" : ""));
      EXPECT_EQ(t->parent(), gridParent->transform());
    }
    return out;
  }
};

TEST_F(Blocks, ABlockSnapsOddExtentsToCellCentresAndEvenOnesToCellEdges) {
  struct Case {
    const char* name;
    Vec2 size;
    float turn;
    Vec2 point, lands;
    float turnAfter;
  };
  const Case cases[] = {
      {"3 x 2 upright", {3, 2}, 0, {0.3f, 0.2f}, {0, 0.5f}, 0},
      {"3 x 2 turned a quarter", {3, 2}, 90, {0.3f, 0.2f}, {0.5f, 0}, 90},
      {"turned 44 degrees snaps upright", {1, 1}, 44, {0, 0}, {0, 0}, 0},
      {"45 degrees is half a quarter: to the even, upright", {1, 1}, 45, {0, 0}, {0, 0}, 0},
      {"135 degrees: to the even, half a turn", {1, 1}, 135, {0, 0}, {0, 0}, 180},
      {"a half cell rounds to the even cell", {1, 1}, 0, {2.5f, -1.5f}, {2, -2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridBlock* block = MakeBlock(c.size, {});
    block->transform()->SetLocalRotation(c.turn);
    EXPECT_EQ(block->RoundPosition(c.point), c.lands);
    EXPECT_FLOAT_EQ(block->transform()->localRotation(), c.turnAfter);
    engine::Destroy(block->gameObject());
  }
}

TEST_F(Blocks, ABlockAnchorsOnlyWithinReachAndSideOnToTheGrid) {
  struct Case {
    const char* name;
    Vec2 size;
    std::vector<Vec2> cells;
    Vec2 dropAt;
    int maxSizeX;
    bool anchors;
    std::vector<std::string> handed;
  };
  const Case cases[] = {
      {"beside the right edge", {1, 1}, {{0, 0}}, {3.2f, 1.1f}, 2, true, {"3,1"}},
      {"touching the top row but let go at y 2.9", {1, 1}, {{0, 0}}, {1, 2.9f}, 2, false, {}},
      {"only diagonal to the corner", {1, 1}, {{0, 0}}, {-1, -1}, 2, false, {}},
      {"far from the grid", {1, 1}, {{0, 0}}, {5, 1}, 2, false, {}},
      {"one cell over an existing cell",
       {2, 1},
       {{-0.5f, 0}, {0.5f, 0}},
       {2.5f, 1},
       2,
       true,
       {"2,1!", "3,1"}},
      {"beyond the columns a backpack may have", {1, 1}, {{0, 0}}, {3, 1}, 1, true, {"3,1!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    levelUp->maxSizeX = c.maxSizeX;
    GridBlock* block = MakeBlock(c.size, c.cells);
    engine->Step(1);
    DropAt(block, c.dropAt);
    EXPECT_EQ(block->isAnchored, c.anchors);
    EXPECT_EQ(block->isMoving, !c.anchors) << "slides home when it does not anchor";
    EXPECT_EQ(levelUp->numberToUnlock, c.anchors ? 0 : 1);
    EXPECT_EQ(Handed(block), c.handed);
    EXPECT_EQ(block->transform()->childCount(), c.anchors ? 0u : c.cells.size());
  }
}

TEST_F(Blocks, PickingUpAnotherBlockLiftsTheAnchoredOneAndGivesItsUnlockBack) {
  GridBlock* first = MakeBlock({1, 1}, {{0, 0}});
  GridBlock* second = MakeBlock({1, 1}, {{0, 0}}, {5.5f, -2.5f});
  engine->Step(1);
  DropAt(first, {3, 1});
  ASSERT_TRUE(first->isAnchored);
  ASSERT_EQ(levelUp->numberToUnlock, 0);
  first->transforms[0]->gameObject()->GetComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 1};

  second->StartDrag();
  EXPECT_FALSE(first->isAnchored);
  EXPECT_TRUE(first->isMoving);
  EXPECT_TRUE(first->transforms.empty());
  ASSERT_EQ(first->transform()->childCount(), 1u);
  EXPECT_EQ(
      first->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->color,
      engine::Color::White());
  EXPECT_EQ(levelUp->numberToUnlock, 1);
  EXPECT_TRUE(second->isDragging);
  // It slides home.
  engine->Step(30);
  EXPECT_FALSE(first->isMoving);
  EXPECT_NEAR(first->transform()->localPosition().x, -5.5f, 0.01f);
}

TEST_F(Blocks, ADragTurnedByAKeyOrASecondFingerAnchorsTheBlockUpright) {
  // A 2 x 1 block at home, pressed on its right cell and carried to the right of the grid; "e",
  // or a second finger's tap beside the block, turns it a quarter, so its two cells stand one
  // above the other, held as far from the pointer as when it was pressed.
  const Vec2 from = Screen({-4, 1}), to = Screen({3.5f, 1.4f});
  const std::string turns[] = {"keydown e\nwait 2\nkeyup e\n",
                               "tap2 " + Num(Screen({0, 4})) + "\n"};
  for (const std::string& turn : turns) {
    SCOPED_TRACE(turn);
    GridBlock* block = MakeBlock({2, 1}, {{-0.5f, 0}, {0.5f, 0}}, {-4.5f, 1});
    levelUp->numberToUnlock = 1;
    engine->Step(1);
    std::string error;
    auto script = engine::ScriptedInput::Parse(
        "down " + Num(from) + "\nmove " + Num((from + to) / 2) + "\nmove " + Num(to) + "\n" + turn +
            "wait 2\nup " + Num(to) + "\nwait 2\n",
        error);
    ASSERT_TRUE(script) << error;
    engine->GetSystem<engine::InputSystem>()->SetScript(std::move(script));
    engine->Step(12);
    EXPECT_TRUE(block->isAnchored);
    EXPECT_FLOAT_EQ(engine::NormalizeAngle(block->transform()->localRotation()), 90);
    std::vector<std::string> handed = Handed(block);
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(handed, (std::vector<std::string>{"3,1", "3,2"}));
    EXPECT_EQ(levelUp->numberToUnlock, 0);
    for (const auto& cell : block->transforms) engine::DestroyImmediate(cell->gameObject());
    engine::DestroyImmediate(block->gameObject());
  }
}

}  // namespace
