// The overworld walkers on a small tile map: the step costs, planned walks, the walk itself, and
// the buildings sending townsfolk to a door.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "dungeon/Overworld_Building.h"
#include "dungeon/Overworld_FollowPath.h"
#include "dungeon/Overworld_NPC.h"
#include "dungeon/Overworld_Z_Positioner.h"
#include "dungeon/Player_Overworld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Grid.h"
#include "engine/render/Tilemap.h"

using engine::Vec2;
using game::Overworld_FollowPath;
using game::PathFinding;

namespace {

// A unit grid with a tile map tagged as the town's: "dirt_path" along row 0 from x = 0 to 3,
// "grass" on (0, 1), nothing elsewhere.
class Overworld : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* grid = engine::GameObject::Create("Grid");
    grid->AddComponent<engine::Grid>();
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetParent(grid->transform());
    ground->SetTag("Overworld_Tilemap");
    map = ground->AddComponent<engine::Tilemap>();
    for (int x = 0; x <= 3; ++x) map->SetTile({x, 0}, "dirt_path");
    map->SetTile({0, 1}, "grass");
  }

  Overworld_FollowPath* Walker(Vec2 at) {
    auto* g = engine::GameObject::Create("Walker");
    g->transform()->SetPosition({at.x, at.y, 0});
    return g->AddComponent<Overworld_FollowPath>();
  }

  engine::Engine e;
  engine::Tilemap* map = nullptr;
};

TEST_F(Overworld, AStepCostsByTheTileUnderIt) {
  Overworld_FollowPath* w = Walker({0, 0});
  auto* rock = engine::GameObject::Create("Rock");
  rock->transform()->SetPosition({2, 2, 0});
  rock->AddComponent<engine::BoxCollider2D>();
  e.Step(1);
  struct Case {
    Vec2 cell;
    int cost;
  };
  for (const Case& c : std::vector<Case>{{{1, 0}, 1},
                                         {{0, 1}, 5},      // a tile not named with "path"
                                         {{5, 5}, 5},      // no tile at all
                                         {{2, 2}, -1},     // a collider stands there
                                         {{500, 0}, 5},    // 500 away is still near enough
                                         {{501, 0}, -1}})  // too far from the walker
    EXPECT_EQ(w->Acceptable({c.cell, {}, 0}, false), c.cost) << c.cell.x << ", " << c.cell.y;
}

TEST_F(Overworld, WithoutATileMapEveryCellCostsFive) {
  engine::Destroy(map->gameObject());
  e.Step(1);
  engine::Log::StartCapture();
  Overworld_FollowPath* w = Walker({0, 0});
  e.Step(1);
  EXPECT_EQ(engine::Log::StopCapture().size(), 1u);
  EXPECT_EQ(w->Acceptable({{1, 0}, {}, 0}, false), 5);
}

TEST_F(Overworld, APlannedWalkRunsFromTheNextCellToTheRoundedEnd) {
  Overworld_FollowPath* w = Walker({0.4f, 0.5f});  // rounds to (0, 0), halves to even
  e.Step(1);
  w->FindNewPath({2.5f, 0.2f});  // rounds to (2, 0)
  EXPECT_EQ(w->paths, (std::vector<Vec2>{{1, 0}, {2, 0}}));

  w->FindNewPath({0, 0});  // its own cell: nothing left to walk
  EXPECT_TRUE(w->paths.empty());
  EXPECT_TRUE(w->ReachedDestination());
}

TEST_F(Overworld, AWalkThatCannotBePlannedKeepsTheOldOne) {
  Overworld_FollowPath* w = Walker({0, 0});
  // A wall of colliders round (10, 0).
  for (Vec2 at : {Vec2{9, 0}, Vec2{11, 0}, Vec2{10, 1}, Vec2{10, -1}, Vec2{9, 1}, Vec2{11, 1},
                  Vec2{9, -1}, Vec2{11, -1}}) {
    auto* g = engine::GameObject::Create("Wall");
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<engine::BoxCollider2D>();
  }
  e.Step(1);
  w->SetNewPath({{1, 0}});
  engine::Log::StartCapture();
  w->FindNewPath({10, 0});  // the search runs into its cap
  engine::Log::StopCapture();
  EXPECT_EQ(w->paths, (std::vector<Vec2>{{1, 0}}));
}

TEST_F(Overworld, TheWalkerMovesAtItsSpeedAndDropsEachPointWithinATenth) {
  Overworld_FollowPath* w = Walker({0, 0});
  e.Step(1);
  w->SetNewPath({{1, 0}, {1, 1}});
  e.Step(1);  // 10 units a second for 0.02 s
  EXPECT_TRUE(w->isMoving);
  EXPECT_NEAR(w->transform()->position().x, 0.2f, 1e-5f);
  e.Step(4);
  EXPECT_NEAR(w->transform()->position().x, 1, 1e-5f);
  e.Step(1);  // within reach: the point is dropped, the figure is not snapped
  EXPECT_FALSE(w->isMoving);
  EXPECT_EQ(w->paths, (std::vector<Vec2>{{1, 1}}));
  e.Step(10);
  EXPECT_TRUE(w->ReachedDestination());
  EXPECT_NEAR(w->transform()->position().y, 1, 0.1f);
}

TEST_F(Overworld, TheAvatarWalksTowardsTheHeldPointerOnTheGround) {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->orthographicSize = 5;  // 192 reference pixels a unit
  Overworld_FollowPath* avatar = Walker({0, 0});
  avatar->gameObject()->AddComponent<game::Player_Overworld>();
  e.Step(1);
  EXPECT_TRUE(avatar->paths.empty()) << "no pointer, no walk";

  std::string error;
  // World (3, 0), then world (0, 1) while still held.
  auto script = engine::ScriptedInput::Parse("down 1116 960\nmove 540 1152\n", error);
  ASSERT_TRUE(script) << error;
  e.GetSystem<engine::InputSystem>()->SetScript(std::move(script));
  e.Step(1);
  ASSERT_FALSE(avatar->paths.empty());
  EXPECT_EQ(avatar->paths.back(), (Vec2{3, 0}));
  e.Step(1);
  ASSERT_FALSE(avatar->paths.empty());
  EXPECT_EQ(avatar->paths.back(), (Vec2{0, 1})) << "the walk is planned again every frame";
}

TEST_F(Overworld, FiguresLowerOnTheScreenAreDrawnInFront) {
  auto* g = engine::GameObject::Create("Figure");
  g->transform()->SetPosition({3, -2.5f, 7});
  g->AddComponent<game::Overworld_Z_Positioner>();
  e.Step(1);
  EXPECT_FLOAT_EQ(g->transform()->position().z, -2.5f);
}

// Two buildings; their townsfolk walk from the door below their building to the first one's.
class Town : public Overworld {
 protected:
  game::Overworld_Building* Building(Vec2 at, float timeToSpawn) {
    auto* g = engine::GameObject::Create("Building");
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* b = g->AddComponent<game::Overworld_Building>();
    std::vector<std::string> errors;
    b->npc = engine::Template::Create("townsperson.json", nlohmann::json::parse(R"({
      "name": "Townsperson",
      "components": [{"type": "Overworld_FollowPath"}, {"type": "Overworld_NPC"}]})"),
                                      errors);
    b->timeToSpawn = timeToSpawn;
    return b;
  }

  std::vector<Overworld_FollowPath*> Townsfolk() const {
    std::vector<Overworld_FollowPath*> out;
    for (auto* npc : engine::World::FindObjectsOfType<game::Overworld_NPC>())
      out.push_back(npc->gameObject()->GetComponent<Overworld_FollowPath>());
    return out;
  }
};

TEST_F(Town, EveryTownspersonWalksToTheFirstBuildingsDoorAndGoesThere) {
  game::Overworld_Building* first = Building({0, 3}, 99);
  Building({4, 3}, 0);  // sends one at once, from (4, 0)
  e.Step(2);            // made in one frame, planned at its first
  std::vector<Overworld_FollowPath*> folk = Townsfolk();
  ASSERT_EQ(folk.size(), 1u);
  ASSERT_FALSE(folk[0]->paths.empty());
  EXPECT_EQ(folk[0]->paths.back(), first->Door());
  for (int i = 0; i < 200 && !Townsfolk().empty(); ++i) e.Step(1);
  EXPECT_TRUE(Townsfolk().empty());
}

TEST_F(Town, ALoneBuildingsTownsfolkWalkBackToItAndTheWaitIsFiveOrSixSeconds) {
  game::Overworld_Building* only = Building({2, 3}, 0);
  std::set<float> waits;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    only->timeToSpawn = 0;
    e.Step(1);
    waits.insert(only->timeToSpawn);
  }
  // The frame of a spawn does not count down; the wait is whole seconds.
  EXPECT_EQ(waits, (std::set<float>{5, 6}));
  // Each one is made at the door it walks to, so it has nothing to walk and goes at its first
  // frame: only the one made last is still there.
  EXPECT_EQ(Townsfolk().size(), 1u);
  e.Step(1);
  EXPECT_TRUE(Townsfolk().empty());
}

}  // namespace
