// The shambler on a row of shipped rooms: one step towards the token over empty rooms, none when
// the token is next to it or the way is shut, and the token's walk dropping a planned step.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonShambler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

using engine::Vec2;
using game::DungeonRoom;
using game::DungeonShambler;

namespace {

engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

Vec2 XY(const engine::GameObject* g) {
  return {g->transform()->position().x, g->transform()->position().y};
}

// Rooms on x = 0 .. count-1 of row 0, the shambler on the first room, the token on the last.
class Shambler : public ::testing::Test {
 protected:
  void Build(int count, const std::function<void(std::vector<DungeonRoom*>&)>& dress = {}) {
    auto room = engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Room.json");
    for (int x = 0; x < count; ++x) {
      engine::GameObject* g = engine::Instantiate(*room);
      g->transform()->SetPosition({static_cast<float>(x), 0, 0});
      rooms.push_back(g->GetComponent<DungeonRoom>());
    }
    if (dress) dress(rooms);
    for (DungeonRoom* r : rooms) r->ChooseSprite();
    auto* t = engine::GameObject::Create("Token");
    t->transform()->SetPosition({static_cast<float>(count - 1), 0, -1});
    token = t->AddComponent<game::DungeonPlayer>();
    auto* s = engine::GameObject::Create("Shambler");
    s->transform()->SetPosition({0, 0, 0});
    shambler = s->AddComponent<DungeonShambler>();
    e->Step(1);
  }

  // Plans a step and walks it to its end.
  void Step() {
    shambler->SetPath();
    shambler->StartRoutine(shambler->Move());
    e->Step(40);
  }

  std::optional<engine::Engine> e{std::in_place, ContentOptions()};
  std::vector<DungeonRoom*> rooms;
  game::DungeonPlayer* token = nullptr;
  DungeonShambler* shambler = nullptr;
};

TEST_F(Shambler, TakesTheTokensSpeedAndStandsOnItsCellAtFirst) {
  Build(3);
  EXPECT_FLOAT_EQ(shambler->currentSpeed, token->speedOfMovement);
  EXPECT_EQ(shambler->destination, (Vec2{0, 0}));
  EXPECT_FALSE(shambler->active);
}

TEST_F(Shambler, StepsOneRoomTowardsTheTokenAndJoinsThatRoom) {
  Build(3);
  shambler->SetPath();
  EXPECT_TRUE(shambler->active);
  EXPECT_EQ(shambler->start, (Vec2{0, 0}));
  EXPECT_EQ(shambler->destination, (Vec2{1, 0}));
  EXPECT_EQ(shambler->outPath, (std::vector<Vec2>{{0, 0}, {1, 0}}));
  shambler->StartRoutine(shambler->Move());
  e->Step(2);
  const float x = XY(shambler->gameObject()).x;
  EXPECT_GT(x, 0);  // under way at the token's speed, not there at once
  EXPECT_LT(x, 1);
  e->Step(40);
  EXPECT_EQ(XY(shambler->gameObject()), (Vec2{1, 0}));
  EXPECT_EQ(shambler->transform()->parent(), rooms[1]->transform());

  // Next to the token now: the next plan keeps it where it is.
  Step();
  EXPECT_FALSE(shambler->active);
  EXPECT_EQ(shambler->destination, (Vec2{1, 0}));
  EXPECT_EQ(XY(shambler->gameObject()), (Vec2{1, 0}));
}

TEST_F(Shambler, StaysWhereNoEmptyOpenRoomLeadsOn) {
  struct Case {
    const char* name;
    std::function<void(std::vector<DungeonRoom*>&)> dress;
  };
  const std::vector<Case> cases{
      {"a room with something in it is never entered",
       [](std::vector<DungeonRoom*>& r) {
         engine::GameObject::Create("Event")->transform()->SetParent(r[1]->transform());
       }},
      {"nor is the token's room when it holds something",
       [](std::vector<DungeonRoom*>& r) {
         engine::GameObject::Create("Event")->transform()->SetParent(r[2]->transform());
       }},
      {"a wall on the side it would enter through",
       [](std::vector<DungeonRoom*>& r) { r[1]->leftBlocked = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.reset();
    e.emplace(ContentOptions());
    rooms.clear();
    Build(3, c.dress);
    Step();
    EXPECT_FALSE(shambler->active);
    EXPECT_EQ(XY(shambler->gameObject()), (Vec2{0, 0}));
  }
}

TEST_F(Shambler, MoveWithoutAPlannedStepEndsAtOnce) {
  Build(3);
  shambler->StartRoutine(shambler->Move());
  e->Step(5);
  EXPECT_EQ(XY(shambler->gameObject()), (Vec2{0, 0}));
  EXPECT_EQ(shambler->transform()->parent(), nullptr);
}

TEST_F(Shambler, TheTokensWalkDropsAPlannedStep) {
  Build(3);
  shambler->SetPath();
  ASSERT_EQ(shambler->destination, (Vec2{1, 0}));
  token->StartRoutine(token->MoveToRoom(0, 0, false));
  e->Step(6);  // past the waits before the token sets out
  EXPECT_EQ(shambler->destination, (Vec2{0, 0}));
}

}  // namespace
