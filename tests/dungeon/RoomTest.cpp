// Room blocks and rooms: mirroring, edge rooms, corridors, pictures by connection, and the
// events a room plays.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dungeon/Chest.h"
#include "dungeon/DoomRoomBlock.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/Forge.h"
#include "dungeon/Store.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

using engine::Vec2;
using engine::Vec3;
using game::DoomRoomBlock;
using game::DungeonEvent;
using game::DungeonRoom;
using Prop = DungeonEvent::EventProperty::Type;

namespace {

// Template paths in this file such as "templates/dungeon/Room.json" are relative to this content
// folder of the source tree, so fixtures that load shipped content build their engine with these
// options. Tests that only need a bare world use a plain engine instead.
engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

// A null parent makes a root object. The 0.9 box keeps rooms one cell apart from overlapping: the
// room at x 0 ends at 0.45 and the one at x 1 begins at 0.55. The room is returned so that a test
// can put walls on it.
DungeonRoom* AddRoom(engine::Transform* parent, Vec2 at) {
  auto* g = engine::GameObject::Create("Room", parent);
  g->transform()->SetLocalPosition({at.x, at.y, 0});
  g->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
  return g->AddComponent<DungeonRoom>();
}

// The table holds all 16 combinations of left, right, up and down for 15 pictures. A room without
// connections and one open only upward share index 0, so the indexes run from 0 to 14.
TEST(RoomPicture, IndexTable) {
  struct Case {
    bool l, r, u, d;
    int index;
  };
  // On a failure the four flags are printed in the order left, right, up, down: "1011" is the row
  // that expects 12.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0, 0},
                                         {0, 0, 1, 0, 0},
                                         {0, 0, 0, 1, 1},
                                         {0, 1, 0, 0, 2},
                                         {1, 0, 0, 0, 3},
                                         {0, 0, 1, 1, 4},
                                         {1, 1, 0, 0, 5},
                                         {0, 1, 1, 0, 6},
                                         {0, 1, 0, 1, 7},
                                         {1, 0, 0, 1, 8},
                                         {1, 0, 1, 0, 9},
                                         {0, 1, 1, 1, 10},
                                         {1, 1, 0, 1, 11},
                                         {1, 0, 1, 1, 12},
                                         {1, 1, 1, 0, 13},
                                         {1, 1, 1, 1, 14}})
    EXPECT_EQ(DungeonRoom::SpriteIndex(c.l, c.r, c.u, c.d), c.index) << c.l << c.r << c.u << c.d;
}

TEST(RoomPicture, AFacingWallCutsBothSidesAndEverySetIsUsed) {
  engine::Engine e;
  DungeonRoom* a = AddRoom(nullptr, {0, 0});
  DungeonRoom* b = AddRoom(nullptr, {1, 0});
  // Only b gets a wall, yet a must lose its right connection too, so a room has to look at its
  // neighbour's facing side and not just at its own flags.
  b->leftBlocked = true;
  a->ChooseSprite();
  b->ChooseSprite();
  EXPECT_FALSE(a->right);
  EXPECT_FALSE(b->left);
  // The picture set is drawn from 0 to 2 inclusive: over many draws all three show.
  auto set = [] {
    // All 15 slots of one set share a single sprite, so whichever index the connections give, the
    // shown pointer tells which set was drawn. Each call makes a new sprite, which keeps the three
    // sets distinct.
    return std::vector<std::shared_ptr<engine::Sprite>>(15, std::make_shared<engine::Sprite>());
  };
  a->roomSprites = set();
  a->roomSprites2 = set();
  a->roomSprites3 = set();
  // The two ChooseSprite calls above ran without a renderer and before the sets were filled, so
  // the connection flags must be worked out even when there is nothing to draw.
  auto* renderer = a->gameObject()->AddComponent<engine::SpriteRenderer>();
  // The fixed seed repeats the same draws on each run. With an even draw, the chance that 60 picks
  // miss one given set is (2/3)^60, about 3 in 100 billion.
  engine::Random::InitState(1);
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 60; ++i) {
    a->ChooseSprite();
    for (int s = 0; s < 3; ++s) {
      const auto& shown = s == 0 ? a->roomSprites : s == 1 ? a->roomSprites2 : a->roomSprites3;
      seen[s] = seen[s] || renderer->sprite == shown[0];
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

class Blocks : public ::testing::Test {
 protected:
  // A block of three columns: column 0 open to the left in rows 1 and 3, column 2 open to the
  // right in rows 0 and 4, one walled room and one room holding an event.
  DoomRoomBlock* MakeBlock(Vec3 at) {
    // The order of the AddRoom calls matters, because tests reach rooms by child index: 2 is the
    // walled room, 3 and 4 are the empty rooms of the right column, and 5 is the room with the
    // event.
    auto* g = engine::GameObject::Create("Block");
    g->transform()->SetLocalPosition(at);
    auto* block = g->AddComponent<DoomRoomBlock>();
    block->roomPrefab =
        engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Room.json");
    AddRoom(g->transform(), {0, 1});
    AddRoom(g->transform(), {0, 3});
    // This is the block's only wall, and it sits in the middle row, so mirroring leaves the room
    // in place and shows up purely as a change of its flags.
    AddRoom(g->transform(), {1, 2})->upBlocked = true;
    AddRoom(g->transform(), {2, 0});
    AddRoom(g->transform(), {2, 4});
    DungeonRoom* full = AddRoom(g->transform(), {2, 2});
    // The event is a child object of the room, not a component on it. It is what makes this room
    // count as occupied when an edge room is picked.
    engine::GameObject::Create("Event", full->transform())->AddComponent<DungeonEvent>();
    return block;
  }
  engine::Engine e{ContentOptions()};
};

// With five rows, mirroring maps row y to 4 - y: 1 becomes 3, 0 becomes 4 and 2 stays. Columns and
// child order are unchanged, which the ordered comparison relies on.
TEST_F(Blocks, MirroringFlipsRowsAndSwapsUpAndDown) {
  DoomRoomBlock* block = MakeBlock({0, 0, 0});
  block->Mirror();
  std::vector<Vec3> at;
  for (engine::Transform* t : block->transform()->children()) at.push_back(t->localPosition());
  EXPECT_EQ(at,
            (std::vector<Vec3>{{0, 3, 0}, {0, 1, 0}, {1, 2, 0}, {2, 4, 0}, {2, 0, 0}, {2, 2, 0}}));
  const auto* middle = block->transform()->GetChild(2)->gameObject()->GetComponent<DungeonRoom>();
  EXPECT_FALSE(middle->upBlocked);
  EXPECT_TRUE(middle->downBlocked);
}

TEST_F(Blocks, ABlockMadeOutsideTheBuilderKeepsItsLayout) {
  // A block that comes back with a saved floor is made without the builder: it must not mirror.
  auto source =
      engine::AssetDatabase::Load<engine::Template>("templates/dungeon/blocks/Shrine.json");
  // The expected positions are read from the raw template data, so the test follows the shipped
  // block when its layout is edited. They are compared in child order, without any tolerance.
  std::vector<Vec3> designed;
  for (const auto& child : source->root()["children"]) {
    const auto& p = child["transform"]["localPosition"];
    designed.push_back({p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()});
  }
  // One seed could miss a random mirroring by luck. If it were an even chance, eight seeds would
  // all miss it once in 256 runs.
  for (uint32_t seed = 0; seed < 8; ++seed) {
    engine::Random::InitState(seed);
    engine::GameObject* block = engine::Instantiate(*source);
    // The layout is read only after two frames, so that a change made in the block's first updates
    // would be caught as well as one made while instantiating.
    e.Step(2);
    std::vector<Vec3> now;
    for (engine::Transform* t : block->transform()->children()) now.push_back(t->localPosition());
    EXPECT_EQ(now, designed);
    engine::Destroy(block);
  }
}

TEST_F(Blocks, EdgeRoomsAreEmptyRoomsOfTheOutermostOpenColumn) {
  DoomRoomBlock* block = MakeBlock({0, 0, 0});
  std::vector<float> rightRows, leftRows;
  // The pick among the fitting rooms may vary from call to call, so many results are gathered and
  // each must be an allowed row. The test does not demand that both rows turn up.
  for (int i = 0; i < 40; ++i) {
    rightRows.push_back(block->GetRightBlock()->localPosition().y);
    leftRows.push_back(block->GetLeftBlock()->localPosition().y);
  }
  for (float y : rightRows) EXPECT_TRUE(y == 0 || y == 4) << y;  // never the room with the event
  for (float y : leftRows) EXPECT_TRUE(y == 1 || y == 3) << y;
  // A right wall on both outer rooms moves the edge in to the next open column.
  block->transform()->GetChild(3)->gameObject()->GetComponent<DungeonRoom>()->rightBlocked = true;
  block->transform()->GetChild(4)->gameObject()->GetComponent<DungeonRoom>()->rightBlocked = true;
  // Room (2, 2) still has an open right side, but its event rules it out, so column 2 has no
  // candidate left. The middle room has a wall only above, so it qualifies as the right edge.
  EXPECT_EQ(block->GetRightBlock()->localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(Blocks, CorridorsRunBetweenEdgeRowsWithoutDoubling) {
  DoomRoomBlock* block = MakeBlock({0, 0, 0});
  // Collects the rows of the corridor cells at x 3, one past the block's last column. Rows come in
  // child order, so the expected lists also check the order in which cells were added.
  auto column = [&] {
    std::vector<float> rows;
    for (engine::Transform* t : block->transform()->children())
      if (t->localPosition().x == 3) rows.push_back(t->localPosition().y);
    return rows;
  };
  block->ConnectRooms({2, 4}, {0, 1});
  EXPECT_EQ(column(), (std::vector<float>{4, 3, 2, 1}));
  block->ConnectRooms({2, 0}, {0, 2});  // overlaps rows 1 and 2; its start cell is new
  // The second corridor spans rows 0 to 2. Rows 1 and 2 already have cells, so just row 0 is
  // added, at the end of the children.
  EXPECT_EQ(column(), (std::vector<float>{4, 3, 2, 1, 0}));
}

// Events placed beside the player figure, as a room's arrival plays them.
class RoomEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* spawn = engine::GameObject::Create("Spawn");
    spawn->transform()->SetPosition({4, 0, 0});
    gm->spawnPosition = spawn->transform();
    auto* stage = engine::GameObject::Create("Stage");
    // The player stands under the Stage object, where the figures brought in by a played event are
    // expected as well.
    engine::GameObject::Create("Player", stage->transform())->AddComponent<game::Player>();
    gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
    e.Step(1);  // the run director is the scene's director from its first frame
  }
  // Builds an event without playing it. Tests either call Play themselves or step the engine to
  // let the event do its first-frame work. An empty spawn list is valid and suits tests that need
  // no figures.
  DungeonEvent* Event(DungeonEvent::DungeonEventType type, std::vector<std::string> spawn) {
    auto* ev = engine::GameObject::Create("Event")->AddComponent<DungeonEvent>();
    ev->dungeonEventType = type;
    for (const std::string& path : spawn)
      ev->itemsToSpawn.push_back(engine::AssetDatabase::Load<engine::Template>(path));
    return ev;
  }
  engine::Engine e{ContentOptions()};
  game::GameManager* gm = nullptr;
};

TEST_F(RoomEvents, FiguresStandInARowAndAreLinkedToTheirEvent) {
  DungeonEvent* ev = Event(
      DungeonEvent::DungeonEventType::Store,
      {"templates/dungeon/figures/StoreKeeper.json", "templates/dungeon/figures/ChestFigure.json"});
  ev->Play();
  auto* store = engine::World::FindObjectOfType<game::Store>();
  auto* chest = engine::World::FindObjectOfType<game::Chest>();
  ASSERT_TRUE(store && chest);
  EXPECT_EQ(store->dungeonEvent.Get(), ev);
  EXPECT_EQ(chest->dungeonEvent.Get(), ev);
  // Figures are placed in the order of the spawn list: the first at x 3, the next two units to the
  // left at 3 - 2 = 1, with the same height and depth.
  EXPECT_EQ(store->transform()->localPosition(), (Vec3{3, -3.6f, -2.5f}));
  EXPECT_EQ(chest->transform()->localPosition(), (Vec3{1, -3.6f, -2.5f}));
  EXPECT_EQ(store->transform()->parent()->gameObject()->name(), "Stage");
}

TEST_F(RoomEvents, ExitDoorsStandOnTheDoorLineWithTheirNumber) {
  DungeonEvent* ev =
      Event(DungeonEvent::DungeonEventType::Exit,
            {"templates/dungeon/figures/ExitDoor.json", "templates/dungeon/figures/ExitDoor.json"});
  ev->doorNumber = 1;
  ev->Play();
  const auto doors = engine::World::FindObjectsOfType<game::Door>();
  // This must be an ASSERT, since doors[1] is read below and a shorter list would be indexed out
  // of range.
  ASSERT_EQ(doors.size(), 2u);
  for (const game::Door* d : doors) {
    EXPECT_EQ(d->doorNumber, 1);
    // The door component sits on a child of the figure, so it is the parent's position that has to
    // lie on the door line.
    EXPECT_FLOAT_EQ(d->transform()->parent()->localPosition().y, DungeonEvent::DUNGEON_Y);
  }
  EXPECT_FLOAT_EQ(doors[1]->transform()->parent()->localPosition().x, 1);
}

TEST_F(RoomEvents, EliteAndAlternateExitsPlayNothing) {
  for (auto type :
       {DungeonEvent::DungeonEventType::Elite, DungeonEvent::DungeonEventType::ExitAlternate}) {
    // The count is taken anew in each pass because the event of the previous pass is still alive.
    const size_t before = engine::World::Get().LiveObjectCount();
    Event(type, {"templates/dungeon/figures/StoreKeeper.json"})->Play();
    EXPECT_EQ(engine::World::Get().LiveObjectCount(), before + 1);  // only the event itself
  }
}

TEST_F(RoomEvents, APanelEventThatOpensNoPanelLeavesTheMapFree) {
  // No event window can be opened here, so no panel stands; the flag would hold the map forever.
  for (auto type :
       {DungeonEvent::DungeonEventType::Lock, DungeonEvent::DungeonEventType::EventNoNPC})
    for (const bool withPanel : {false, true}) {
      SCOPED_TRACE(withPanel ? "a panel template" : "no panel template");
      std::vector<std::string> panels;
      if (withPanel) panels.push_back("templates/dungeon/figures/StoreKeeper.json");
      // The log's quiet switch is global, so it is turned off again right after Play to keep the
      // messages of later tests.
      engine::Log::SetQuiet(true);
      Event(type, panels)->Play();
      engine::Log::SetQuiet(false);
      EXPECT_FALSE(gm->viewingEvent);
    }
}

TEST_F(RoomEvents, ParkedItemsComeBackAndDestroyedOnesStayOut) {
  DungeonEvent* ev = Event(DungeonEvent::DungeonEventType::Store, {});
  std::vector<engine::GameObject*> parked;
  // With nothing parked, GetItems reports false and leaves the list empty, so a caller can tell
  // this case from a successful return of items.
  EXPECT_FALSE(ev->GetItems(parked));
  EXPECT_TRUE(parked.empty());
  auto* kept = engine::GameObject::Create("Kept");
  kept->AddComponent<game::Item2>();
  auto* gone = engine::GameObject::Create("Gone");
  // Sets the item's own flag while its game object stays alive. Filtering by live objects alone
  // would therefore bring this item back.
  gone->AddComponent<game::Item2>()->destroyed = true;
  ev->StoreItems({kept, gone});
  EXPECT_FALSE(kept->activeSelf());
  ASSERT_TRUE(ev->GetItems(parked));
  EXPECT_EQ(parked, (std::vector<engine::GameObject*>{kept}));
  EXPECT_TRUE(kept->activeSelf());
}

TEST_F(RoomEvents, AChestRollsItsMimicOnceAndNeverOnTheFirstOrBossFloor) {
  struct Case {
    int floor;
    game::DungeonLevel::Floor kind;
    bool rolled;
  };
  // The floor number and the floor kind are set together, since the cases describe whole floors.
  // The roll happens in the event's first frame, so both must be in place before the step.
  for (const Case& c : {Case{0, game::DungeonLevel::Floor::first, false},
                        Case{3, game::DungeonLevel::Floor::boss, false},
                        Case{2, game::DungeonLevel::Floor::second, true}}) {
    gm->floor_ = c.floor;
    gm->dungeonLevel->currentFloor = c.kind;
    DungeonEvent* chest = Event(DungeonEvent::DungeonEventType::Chest, {});
    e.Step(1);
    // A value of -1 means that the chest has no mimic property at all. Both 1 and -999 count as a
    // roll that was made, so -999 must not be read as a missing one.
    const int roll = chest->GetEventPropertyValue(Prop::mimic);
    EXPECT_EQ(roll != -1, c.rolled) << c.floor;
    if (c.rolled) {
      EXPECT_TRUE(roll == 1 || roll == -999);
    }
  }
  // A reloaded chest keeps its roll.
  DungeonEvent* plain = Event(DungeonEvent::DungeonEventType::Chest, {});
  // The director is still on floor 2 from the last case, where a new chest does roll. The property
  // is added before the first step, as a reload would, and the size check below rules out a second
  // entry.
  plain->AddEventProperty(Prop::mimic, -999);
  e.Step(1);
  EXPECT_EQ(plain->GetEventPropertyValue(Prop::mimic), -999);
  EXPECT_EQ(plain->eventProperties.size(), 1u);
}

// A test build's switch lets the token walk through every room; it takes the testing play type.
TEST_F(RoomEvents, OnlyATestBuildsSwitchMakesEveryEventPassable) {
  using PlayType = game::TutorialManager::PlayType;
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->moveThroughBlockedItems = true;
  // The switch stays on for both passes, so the play type alone decides the result. Each pass
  // needs a new event, as the flag is checked after that event's first frame.
  for (PlayType type : {PlayType::release, PlayType::testing}) {
    tutorial->playType = type;
    DungeonEvent* fight = Event(DungeonEvent::DungeonEventType::Enemy, {});
    e.Step(1);
    EXPECT_EQ(fight->passable, type == PlayType::testing);
  }
}

TEST_F(RoomEvents, ADoorOpensOnceAndTakesThePlayerThrough) {
  auto* tokenObject = engine::GameObject::Create("Token");
  auto* token = tokenObject->AddComponent<game::DungeonPlayer>();
  DungeonEvent* ev =
      Event(DungeonEvent::DungeonEventType::Exit, {"templates/dungeon/figures/ExitDoor.json"});
  ev->Play();
  e.Step(1);
  game::Door* door = engine::World::FindObjectOfType<game::Door>();
  ASSERT_TRUE(door && door->text);
  // The figure is destroyed during the walk. The Ref turns false then and can still be tested at
  // the end, which a raw pointer could not.
  engine::Ref<engine::GameObject> figure = door->transform()->parent()->gameObject();
  auto* player = engine::World::FindObjectOfType<game::Player>();
  // The number hangs under a display object of its own, and the test watches that parent: the
  // whole display is hidden during the walk, not just the label.
  engine::GameObject* apDisplay = engine::GameObject::Create("AP", player->transform());
  player->apText = engine::GameObject::Create("Number", apDisplay->transform())
                       ->AddComponent<engine::WorldLabel>();
  // While this flag is up the tap must be refused without any effect, so the same door can still
  // be opened once the flag is cleared.
  gm->travelling = true;  // another floor change is under way
  door->StartMoveToDoor();
  EXPECT_FALSE(door->isOpen);
  gm->travelling = false;
  door->StartMoveToDoor();
  EXPECT_TRUE(door->isOpen);
  EXPECT_TRUE(token->locked);
  EXPECT_TRUE(gm->travelling) << "the views may not switch during the floor change";
  e.Step(2);
  EXPECT_FALSE(door->text);
  door->StartMoveToDoor();  // a second tap starts no second walk
  // The figure runs to the door, then the walk ends after 0.1 + 0.25 + 2.5 s.
  ASSERT_TRUE([&] {
    // Steps until the display disappears, with 100 frames as the limit, so the test need not know
    // the exact frame of arrival and cannot hang if it never comes.
    for (int i = 0; i < 100 && apDisplay->activeSelf(); ++i) e.Step(1);
    return !apDisplay->activeSelf();
  }()) << "the action points stayed on screen at the door";
  // Those waits add up to 2.85 s, and the 200 frames are meant to outlast them, so that everything
  // below sees the finished walk.
  e.Step(200);
  EXPECT_TRUE(apDisplay->activeSelf()) << "the action points did not come back";
  EXPECT_FALSE(figure);
  EXPECT_FALSE(token->locked);
  // The player ends 0.35 short of the door, at 3 - 0.35 = 2.65.
  EXPECT_NEAR(player->transform()->position().x, 3 - 0.35f, 0.01f);  // the door stands at x 3
}

TEST_F(RoomEvents, TheForgeHidesTheFinishTipWhileItStands) {
  gm->finishReorganizingButton = engine::GameObject::Create("Finish");
  // The tip is a child of the button, but activeSelf reads the tip's own flag, so the checks do
  // not depend on whether the button is shown.
  gm->finishTipText = engine::GameObject::Create("Tip", gm->finishReorganizingButton->transform())
                          ->AddComponent<engine::Label>();
  Event(DungeonEvent::DungeonEventType::Chance, {"templates/dungeon/figures/Smith.json"})->Play();
  auto* forge = engine::World::FindObjectOfType<game::Forge>();
  ASSERT_TRUE(forge) << "the shipped smith has no forge";
  EXPECT_FALSE(gm->finishTipText->gameObject()->activeSelf());
  engine::Destroy(forge->gameObject());
  // The tip is checked one frame after the destroy call, which gives the removal time to take
  // effect. The forge pointer must not be used from here on.
  e.Step(1);
  EXPECT_TRUE(gm->finishTipText->gameObject()->activeSelf());
}

TEST(RoomEventProperties, ValuesReplaceAndRemoveAll) {
  engine::Engine e;
  auto* ev = engine::GameObject::Create("Event")->AddComponent<DungeonEvent>();
  ev->AddEventProperty(Prop::randomSeed, std::vector<int32_t>{2, 0});
  // Adding a property of a type that is already there replaces its values instead of appending:
  // the result is {1}, not {2, 0, 1}.
  ev->AddEventProperty(Prop::randomSeed, std::vector<int32_t>{1});
  ASSERT_NE(ev->GetEventProperty(Prop::randomSeed), nullptr);
  EXPECT_EQ(ev->GetEventProperty(Prop::randomSeed)->values, (std::vector<int32_t>{1}));
  ev->FinishEvent();
  // Pushed straight into the list, since AddEventProperty would replace the entry and leave no
  // duplicate. There are now three entries, two of them finished. Removal must take out both, or
  // IsFinished would still find one, and just the randomSeed entry remains.
  ev->eventProperties.push_back({Prop::finished, 0, {}});
  ev->RemoveEventProperty(Prop::finished);
  EXPECT_FALSE(ev->IsFinished());
  EXPECT_EQ(ev->eventProperties.size(), 1u);
  EXPECT_EQ(ev->GetEventProperty(Prop::cost), nullptr);
}

}  // namespace
