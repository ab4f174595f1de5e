// An item's extent comes from its box colliders at its first frame, so template items snap to
// cells.
#include <gtest/gtest.h>

#include <vector>

#include "backpack/ItemMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

using engine::Vec2;
using game::ItemMovement;

struct Box {
  Vec2 offset, size;
};

TEST(ItemSize, TheExtentOfTheCollidersIsSetAtTheFirstFrame) {
  struct Case {
    const char* shape;
    std::vector<Box> boxes;
    Vec2 size;
  };
  const Case cases[] = {
      {"no collider", {}, {0, 0}},
      {"one cell", {{{0, 0}, {1, 1}}}, {1, 1}},
      {"two by three", {{{0, 0}, {2, 3}}}, {2, 3}},
      {"an L of two boxes", {{{0, 0.5f}, {1, 2}}, {{1, 0}, {1, 1}}}, {2, 2}},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    engine::GameObject* g = engine::GameObject::Create(c.shape);
    for (const Box& b : c.boxes) {
      auto* box = g->AddComponent<engine::BoxCollider2D>();
      box->SetSize(b.size);
      box->SetOffset(b.offset);
    }
    auto* move = g->AddComponent<ItemMovement>();
    EXPECT_EQ(move->size.x, 0) << c.shape << ": nothing is read before the first frame";
    e.Step(1);
    EXPECT_EQ(move->size.x, c.size.x) << c.shape;
    EXPECT_EQ(move->size.y, c.size.y) << c.shape;
  }
}

// A one-cell item dragged onto a cell must land on it: with no extent it snapped between cells.
TEST(ItemSize, AOneCellItemSnapsOntoWholeCells) {
  engine::Engine e;
  engine::GameObject* g = engine::GameObject::Create("Potion");
  g->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  auto* move = g->AddComponent<ItemMovement>();
  e.Step(1);
  const Vec2 snapped = move->RoundPosition({-1.1f, 0.4f});
  EXPECT_EQ(snapped.x, -1);
  EXPECT_EQ(snapped.y, 0);
}

}  // namespace
