// The drag limit of the shipped game scene: an item reaches every outer cell of the largest
// backpack and is not held above the screen's top.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backpack/ItemMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "tests/content/ShippedContent.h"
#include "tests/run/ShippedScene.h"

namespace {

using game::ItemMovement;

class DragReach : public ::testing::Test {
 protected:
  DragReach() : data_(run_test::FreshDataFolder("pd-drag-reach")), e(Options(data_)) {}
  ~DragReach() override { std::filesystem::remove_all(data_); }

  static engine::EngineOptions Options(const std::filesystem::path& data) {
    engine::EngineOptions o = content_test::ShippedContent();
    o.dataDir = data.string();
    return o;
  }

  // The scene's backpack grown to the largest a level-up can make it: the cells of the
  // character's bounds and the ring a level-up offers around them (one more column each side,
  // one more row at the top).
  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    auto* levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
    auto* player = engine::World::FindObjectOfType<game::Player>();
    ASSERT_TRUE(levelUp && player && player->gridPrefab);
    grid = engine::World::FindWithTag("GridParent")->transform();
    left = -levelUp->maxSizeX - 1;
    right = levelUp->maxSizeX + 1;
    bottom = -levelUp->maxSizeY;
    top = levelUp->maxSizeY + 1;
    run_test::FillGrid(grid, *player->gridPrefab, left, right, bottom, top);
    levelUp->ResizeBackpack();
    // One item of one cell is kept from the starting kit.
    for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
      if (!item && m->GetSpacesNeeded() == 1)
        item = m;
      else
        engine::Destroy(m->gameObject());
    ASSERT_TRUE(item) << "the starting kit has no item of one cell";
    e.Step(2);
  }

  std::filesystem::path data_;
  engine::Engine e;
  engine::Transform* grid = nullptr;
  int left = 0, right = 0, bottom = 0, top = 0;
  ItemMovement* item = nullptr;
};

TEST_F(DragReach, AnItemIsDroppedOnEveryOuterCellOfTheLargestBackpack) {
  std::vector<std::pair<int, int>> outer;
  for (int x = left; x <= right; ++x) outer.insert(outer.end(), {{x, bottom}, {x, top}});
  for (int y = bottom + 1; y < top; ++y) outer.insert(outer.end(), {{left, y}, {right, y}});
  for (const auto& [x, y] : outer) {
    SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
    run_test::DragWorld(e, item->transform()->position(),
                        grid->TransformPoint({float(x), float(y), 0}));
    EXPECT_TRUE(item->inGrid);
    const engine::Vec3 at = grid->InverseTransformPoint(item->transform()->position());
    EXPECT_EQ(at.x, float(x));
    EXPECT_EQ(at.y, float(y));
  }
}

TEST_F(DragReach, AnItemDraggedPastTheScreensTopIsHeldBelowIt) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const engine::Vec3 above = camera->ScreenToWorldPoint({540, 1920 + 200});
  run_test::PlayPointer(e,
                        "down " + run_test::ScreenPoint(item->transform()->position()) + "\nmove " +
                            run_test::ScreenPoint(above) + "\nwait 4\n",
                        8);
  ASSERT_TRUE(item->isDragging);
  auto* box = item->gameObject()->GetComponentInChildren<engine::BoxCollider2D>();
  ASSERT_TRUE(box);
  const engine::Rect r = box->WorldBounds();
  const float topEdge = camera->WorldToScreenPoint({r.x, r.y + r.height, 0}).y;
  EXPECT_LE(topEdge, 1920) << "the item's top is off the screen";
  run_test::PlayPointer(e, "up " + run_test::ScreenPoint(above) + "\n", 10);
}

}  // namespace
