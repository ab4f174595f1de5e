// The tile map lookup: which cell a world point falls in, and the tile painted there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Grid.h"
#include "engine/render/Tilemap.h"

namespace engine {
namespace {
using namespace engine::test;

class TilemapTest : public ::testing::Test {
 protected:
  Engine engine{Backend("null")};
};

TEST_F(TilemapTest, WorldPointsFallInTheCellsOfAMovedScaledGrid) {
  Grid* grid = GameObject::Create("Grid")->AddComponent<Grid>();
  grid->transform()->SetPosition({10, -4, 3});
  grid->cellSize = {2, 0.5f};
  struct Case {
    Vec3 world;
    GridCell cell;
  };
  for (const Case& c : std::vector<Case>{
           {{10, -4, 0}, {0, 0}},          // the origin is the corner of cell (0, 0)
           {{11.99f, -3.51f, 9}, {0, 0}},  // z plays no part
           {{12, -3.5f, 0}, {1, 1}},       // the far edges belong to the next cells
           {{9.9f, -4.1f, 0}, {-1, -1}},   // below the origin rounds down, not towards 0
           {{6, -5, 0}, {-2, -2}},
       })
    EXPECT_EQ(grid->WorldToCell(c.world), c.cell) << c.world.x << ", " << c.world.y;
}

TEST_F(TilemapTest, AGridThatCannotHoldCellsIsLoggedAndTreatedAsUnitCells) {
  Grid* grid = GameObject::Create("Grid")->AddComponent<Grid>();
  grid->cellSize = {0, -1};
  Log::StartCapture();
  EXPECT_EQ(grid->WorldToCell({2.5f, -1.5f, 0}), (GridCell{2, -2}));
  EXPECT_EQ(Log::StopCapture().size(), 2u);
}

TEST_F(TilemapTest, TilesLoadFromContentAndTheLaterOfTwoForOneCellWins) {
  std::vector<std::string> errors;
  auto t = Template::Create("overworld.json", nlohmann::json::parse(R"({
    "name": "Grid", "components": [{"type": "Grid", "fields": {"cellSize": {"x": 1, "y": 1}}}],
    "children": [{"name": "Ground", "components": [{"type": "Tilemap", "fields": {"tiles": [
      {"x": 0, "y": 0, "name": "grass"}, {"x": -3, "y": 7, "name": "stone_path"},
      {"x": 0, "y": 0, "name": "dirt_path"}]}}]}]})"),
                            errors);
  ASSERT_TRUE(t) << errors.front();
  GameObject* root = Instantiate(*t);
  Tilemap* map = root->GetComponentInChildren<Tilemap>();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->layoutGrid(), root->GetComponent<Grid>());
  ASSERT_TRUE(map->GetTile({0, 0}));
  EXPECT_EQ(map->GetTile({0, 0})->name, "dirt_path");
  EXPECT_EQ(map->GetTile({-3, 7})->name, "stone_path");
  EXPECT_FALSE(map->HasTile({7, -3}));
  EXPECT_EQ(map->tiles().size(), 2u);
}

TEST_F(TilemapTest, PaintingReplacesAndAnEmptyNameClearsOnlyThatCell) {
  Tilemap* map = GameObject::Create("Ground")->AddComponent<Tilemap>();
  EXPECT_EQ(map->layoutGrid(), nullptr);
  map->SetTile({1, 1}, "a");
  map->SetTile({2, 1}, "b");
  map->SetTile({3, 1}, "c");
  map->SetTile({1, 1}, "a2");
  map->SetTile({2, 1}, "");
  map->SetTile({9, 9}, "");  // clearing an empty cell changes nothing
  EXPECT_EQ(map->GetTile({1, 1})->name, "a2");
  EXPECT_FALSE(map->HasTile({2, 1}));
  ASSERT_TRUE(map->GetTile({3, 1}));  // still found after the entry before it went
  EXPECT_EQ(map->GetTile({3, 1})->name, "c");
  EXPECT_EQ(map->tiles().size(), 2u);
}

}  // namespace
}  // namespace engine
