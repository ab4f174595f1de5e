// Drag and drop through the engine's pointer input: a scripted press, a drag past the threshold
// and a release over a 3 x 3 backpack, with the outcome of every kind of drop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backpack/ItemMovementManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/Store.h"
#include "engine/anim/Animator.h"
#include "items/StackableItem.h"
#include "presentation/Card.h"
#include "progression/TutorialManager.h"
#include "tests/backpack/PackWorld.h"

namespace {

using namespace pack_world;

class DragDrop : public PackWorld {};

// Each row: what lies in the grid, the drag, and where every item ends.
TEST_F(DragDrop, DropOutcomes) {
  // inGrid defaults to false, so {kHome} alone means loose at home. Rows without an "other" leave
  // its ends empty, and they are not checked.
  struct Ends {
    Vec2 at;
    bool inGrid = false;
  };
  struct Row {
    const char* name;
    std::function<void(DragDrop&)> arrange;  // makes "dragged" and maybe "other"
    Vec2 to;
    Ends dragged, other;
    std::vector<std::string> popUps;
    Triggers triggers;
  };
  // kFloor is where a refused item without a home comes to rest; kHome is where an offered item
  // waits and goes back to.
  const Vec2 kFloor{-3, 3}, kHome{-2, -1};
  using Arrange = std::function<void(DragDrop&)>;
  // Starts on the same spot as an offer but without returnsToOutOfInventoryPosition, so a refused
  // drop ends on the floor row and not back here.
  const Arrange loose = [](DragDrop& t) { t.MakeItem("dragged", {-2, -1}); };
  const Arrange fromGrid = [](DragDrop& t) { t.MakeItem("dragged", {0, 0}, 1, true); };
  const Arrange offer = [&](DragDrop& t) {
    ItemMovement* m = t.MakeItem("dragged", kHome);
    m->returnsToOutOfInventoryPosition = true;
    m->outOfInventoryPosition = {kHome.x, kHome.y, 0};
    t.director->numOfItemsAllowedToTake = 1;
  };
  // offer sets the takes to 1, so the 0 has to be written after it.
  const Arrange offerWithNoTakesLeft = [&](DragDrop& t) {
    offer(t);
    t.director->numOfItemsAllowedToTake = 0;
  };
  // An item of a store priced `cost`, with `gold` in hand.
  auto forSale = [&](int cost, int gold) -> Arrange {
    // The inner lambda copies cost and gold, because they are parameters of forSale and gone by
    // the time a row runs its arrange. The outer one may capture by reference, as the rows run
    // within this test.
    return [=](DragDrop& t) {
      ItemMovement* m = t.MakeItem("dragged", kHome);
      m->returnsToOutOfInventoryPosition = true;
      m->outOfInventoryPosition = {kHome.x, kHome.y, 0};
      Item2* item = m->gameObject()->GetComponent<Item2>();
      item->isForSale = true;
      item->cost = cost;
      t.director->numOfItemsAllowedToTake = 1;
      // The keeper is given no collider and the gold lies at (20, 20), so neither is in the way of
      // a drag to (1, 1). The pile's amount is the gold the price is held against.
      GameObject* keeper = GameObject::Create("Keeper");
      keeper->transform()->SetPosition({-5, -5, 0});
      keeper->AddComponent<game::Store>();
      GameObject* pile = GameObject::Create("Gold");
      pile->transform()->SetPosition({20, 20, 0});
      pile->AddComponent<Item2>()->itemType = {Item2::ItemType::Gold};
      auto* stack = pile->AddComponent<game::StackableItem>();
      stack->real = true;
      stack->amount = gold;
    };
  };
  // A two-cell item is placed by its middle, so x = 0.5 covers columns 0 and 1.
  const Arrange wideInGrid = [](DragDrop& t) { t.MakeItem("dragged", {0.5f, 2}, 2, true); };
  const Arrange wideWithHome = [](DragDrop& t) {
    ItemMovement* m = t.MakeItem("dragged", {-1.5f, -1}, 2);
    m->returnsToOutOfInventoryPosition = true;
    m->outOfInventoryPosition = {-1.5f, -1, 0};
    t.director->numOfItemsAllowedToTake = 1;
  };
  // Other covers (1, 0) and (2, 0). With dragged on (1, 0), the swap leaves (0, 0) free but not
  // the cell beside it, so the two-cell item has no room there and goes to the floor.
  const Arrange besideAWideOther = [](DragDrop& t) {
    t.MakeItem("dragged", {0, 0}, 1, true);
    t.MakeItem("other", {1.5f, 0}, 2, true);
  };
  // A two-cell item dropped with one half on the runic corner cell (2, 2), or a one-cell item on
  // that cell alone.
  const Arrange halfRunic = [](DragDrop& t) {
    t.MakeItem("dragged", {-2.5f, -1}, 2);
    t.CellAt(2, 2)->isRunic = true;
  };
  const Arrange allRunic = [](DragDrop& t) {
    t.MakeItem("dragged", {-2, -1});
    t.CellAt(2, 2)->isRunic = true;
  };
  // This keeper has a collider because the item is released right on it, at (-1, -2). The row
  // expects the item to stay at that point and not to move to the floor row.
  const Arrange atAStore = [](DragDrop& t) {
    t.MakeItem("dragged", {-2, -1})->gameObject()->GetComponent<Item2>()->isOwned = true;
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->transform()->SetPosition({-1, -2, 0});
    keeper->AddComponent<engine::BoxCollider2D>();
    keeper->AddComponent<game::Store>();
  };
  // `first`, then a one-cell "other" in the grid at (1, 0), changed by `tweak`.
  auto withOther = [](Arrange first, std::function<void(ItemMovement*)> tweak) -> Arrange {
    return [first, tweak](DragDrop& t) {
      first(t);
      ItemMovement* other = t.MakeItem("other", {1, 0}, 1, true);
      if (tweak) tweak(other);
    };
  };
  auto enabler = [](ItemMovement* m) { Mark(m, Mark::allowsItemsInIllusorySpaces); };
  auto locked = [](ItemMovement* m) { Mark(m, Mark::locked); };
  const Ends otherStays{{1, 0}, true};
  const Ends onTheFloor{kFloor, false};
  const Triggers added{Trigger::onAdd};
  // Other leaves the grid for the floor and dragged enters it. When both end in the grid, as in
  // the swap from the grid, there is a second onAdd.
  const Triggers swapped{Trigger::onRemove, Trigger::onAdd};
  // The grid spans 0 to 2 both ways, so a two-cell item at x = 2.5 needs columns 2 and 3 and is
  // half outside. At (1.5, 2) it covers (1, 2) and the runic (2, 2), which the enabler permits; an
  // item with no ordinary cell under it is refused even then. The price limit is inclusive: 5 gold
  // buys at 5 but not at 6.
  const Row rows[] = {
      {"clean fit", loose, {1, 1}, {{1, 1}, true}, {}, {}, added},
      {"half off the grid", withOther(wideInGrid, {}), {2.5f, 1}, onTheFloor, otherStays, {}, {}},
      {"half off the grid goes home", wideWithHome, {2.5f, 1}, {{-1.5f, -1}}, {}, {}, {}},
      {"swap from the grid",
       withOther(fromGrid, {}),
       {1, 0},
       {{1, 0}, true},
       {{0, 0}, true},
       {},
       {Trigger::onRemove, Trigger::onAdd, Trigger::onAdd}},
      {"swap whose other item does not fit back",
       besideAWideOther,
       {1, 0},
       {{1, 0}, true},
       onTheFloor,
       {},
       swapped},
      {"swap from an offer", withOther(offer, {}), {1, 0}, {{1, 0}, true}, onTheFloor, {}, swapped},
      {"over a curse", withOther(loose, MakeCurse), {1, 0}, onTheFloor, otherStays, {"gm33"}, {}},
      {"over a locked item",
       withOther(loose, locked),
       {1, 0},
       onTheFloor,
       otherStays,
       {"gm32"},
       {}},
      {"a runic cell without the enabler",
       halfRunic,
       {1.5f, 2},
       onTheFloor,
       {},
       {"gmillusory"},
       {}},
      {"a runic cell with the enabler",
       withOther(halfRunic, enabler),
       {1.5f, 2},
       {{1.5f, 2}, true},
       otherStays,
       {},
       added},
      {"only runic cells, even with the enabler",
       withOther(allRunic, enabler),
       {2, 2},
       onTheFloor,
       otherStays,
       {"gmillusory"},
       {}},
      {"sale to a store keeper refused", atAStore, {-1, -2}, {{-1, -2}}, {}, {}, {}},
      {"an offer with no takes left is not picked up",
       offerWithNoTakesLeft,
       {1, 1},
       {kHome},
       {},
       {},
       {}},
      {"a store item priced at the gold held is bought",
       forSale(5, 5),
       {1, 1},
       {{1, 1}, true},
       {},
       {},
       added},
      {"a store item one gold too dear goes back", forSale(6, 5), {1, 1}, {kHome}, {}, {}, {}},
      {"loose item dropped low goes to the floor row", loose, {1, -3}, onTheFloor, {}, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    r.arrange(*this);
    // The arrange functions return nothing, so the items are found by name. Other is looked up
    // before the drag and is null in rows that make none.
    auto* dragged = engine::World::Find("dragged")->GetComponent<ItemMovement>();
    GameObject* otherObject = engine::World::Find("other");
    Drag(At(dragged), r.to);
    EXPECT_EQ(RestingAt(dragged), r.dragged.at);
    EXPECT_EQ(dragged->inGrid, r.dragged.inGrid);
    EXPECT_FALSE(dragged->isDragging);
    if (otherObject) {
      auto* other = otherObject->GetComponent<ItemMovement>();
      EXPECT_EQ(At(other), r.other.at);
      EXPECT_EQ(other->inGrid, r.other.inGrid);
    }
    EXPECT_EQ(PopUps(), r.popUps);
    EXPECT_EQ(Queued(), r.triggers);
    EXPECT_EQ(director->draggingItem, nullptr);
  }
}

// Refused pick-ups leave the item where it is, in the grid, with a pop-up.
TEST_F(DragDrop, RefusedPickUpsLeaveTheItemInPlace) {
  struct Row {
    const char* name;
    std::function<void(ItemMovement*)> arrange;
    std::vector<std::string> popUps;
  };
  const Row rows[] = {
      {"locked", [](ItemMovement* m) { Mark(m, Mark::locked); }, {"gm32"}},
      {"satchel-locked", [](ItemMovement* m) { m->satchelLocked = true; }, {"gmSatchel2"}},
      {"an unlisted curse", MakeCurse, {"gm33"}},
      {"a blocking window is open",
       [](ItemMovement*) { game::GameManager::SetBlockTrue("UIShop"); },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    ItemMovement* m = MakeItem("kept", {1, 1}, 1, true);
    r.arrange(m);
    Drag({1, 1}, {2, 2});
    // The block is set through a static call and not on an object of this world, so it is cleared
    // by hand before the next row.
    game::GameManager::ClearBlocks();
    EXPECT_EQ(At(m), (Vec2{1, 1}));
    EXPECT_TRUE(m->inGrid);
    // The cell is checked as well as inGrid: the item must still cover it, not just be positioned
    // on it.
    EXPECT_FALSE(Open(1, 1));
    EXPECT_EQ(director->draggingItem, nullptr);
    EXPECT_EQ(PopUps(), r.popUps);
  }
}

// A test build's switch lets any curse be picked up; it takes the testing play type as well.
TEST_F(DragDrop, OnlyATestBuildsSwitchFreesCurses) {
  using PlayType = game::TutorialManager::PlayType;
  struct Row {
    PlayType playType;
    bool allow;
    bool moves;
  };
  // Both conditions have to hold. Testing with the switch on moves the curse from (0, 0) to (2,
  // 1); the other two rows leave it in place and raise gm33, the pop-up of an unlisted curse.
  for (const Row& r : {Row{PlayType::testing, true, true}, Row{PlayType::testing, false, false},
                       Row{PlayType::release, true, false}}) {
    // The last digit of the trace is the switch, the digits before it the play type.
    SCOPED_TRACE(static_cast<int>(r.playType) * 10 + r.allow);
    Rebuild();
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
    tutorial->playType = r.playType;
    tutorial->allowCursesToBeMoved = r.allow;
    engine->Step(3);  // the director's start of the game, which sets up the run, is over
    ItemMovement* curse = MakeItem("curse", {0, 0}, 1, true);
    MakeCurse(curse);
    Drag({0, 0}, {2, 1});
    EXPECT_EQ(At(curse), (r.moves ? Vec2{2, 1} : Vec2{0, 0}));
    EXPECT_TRUE(curse->inGrid);
    EXPECT_EQ(PopUps(), r.moves ? std::vector<std::string>{} : std::vector<std::string>{"gm33"});
  }
}

// A keeper whose room has sold three items takes no more of the player's.
TEST_F(DragDrop, AKeeperPastItsSaleLimitIsNotOffered) {
  using Property = game::DungeonEvent::EventProperty::Type;
  // The two rows sit on either side of the limit: with 2 sold the drop raises the count to 3, with
  // 3 sold it stays there.
  for (int sold : {2, 3}) {
    SCOPED_TRACE(sold);
    Rebuild();
    ItemMovement* mine = MakeItem("mine", {-2, -1});
    mine->gameObject()->GetComponent<Item2>()->isOwned = true;
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->transform()->SetPosition({-1, -2, 0});
    keeper->AddComponent<engine::BoxCollider2D>();
    auto* room = GameObject::Create("Room")->AddComponent<game::DungeonEvent>();
    room->AddEventProperty(Property::boughtItems, sold);
    keeper->AddComponent<game::Store>()->dungeonEvent = room;
    Drag({-2, -1}, {-1, -2});
    // The keeper takes three of the player's items: the third is bought, a fourth is refused.
    EXPECT_EQ(room->GetEventPropertyValue(Property::boughtItems), sold < 3 ? sold + 1 : sold);
  }
}

// A lifted, thrown or destroyed item lets go of its description card; a destroyed one also stops
// its animator.
TEST_F(DragDrop, LeavingItemsEndTheirCardAndADestroyedOneItsAnimator) {
  // Returns the card along with the item, so the checks don't depend on the item still holding it.
  // The display time starts at 1 to make its reset to 0 visible.
  auto withCard = [&](const char* name, Vec2 at, bool inGrid) {
    ItemMovement* m = MakeItem(name, at, 1, inGrid);
    m->previewCard = GameObject::Create(std::string(name) + "Card");
    auto* card = m->previewCard->AddComponent<game::Card>();
    m->timeToDisplayCard = 1;
    return std::pair{m, card};
  };
  auto [lifted, liftedCard] = withCard("lifted", {0, 0}, true);
  // The callback runs during the drag, so the lift and not the drop must release the card. The
  // card is captured under a new name because a C++17 lambda cannot capture a structured binding
  // directly.
  Drag({0, 0}, {1, 1}, [&, card = liftedCard] { EXPECT_TRUE(card->canBeRemoved); });
  EXPECT_EQ(lifted->timeToDisplayCard, 0);

  auto [gone, goneCard] = withCard("gone", {2, 2}, true);
  auto* animator = gone->gameObject()->AddComponent<engine::Animator>();
  gone->animator = animator;
  // Setting the flag by hand leaves the object in place, so the next step can be seen to release
  // the card and stop the animator.
  gone->gameObject()->GetComponent<Item2>()->destroyed = true;
  engine->Step(1);
  EXPECT_TRUE(goneCard->canBeRemoved);
  EXPECT_FALSE(animator->enabled());

  auto [thrown, thrownCard] = withCard("thrown", {-2, -1}, false);
  thrown->isTransiting = true;
  engine->Step(1);
  EXPECT_TRUE(thrownCard->canBeRemoved);
}

TEST_F(DragDrop, SpecialReorganisationDisplacesUnderAListedCurseAndLiftingBringsThemBack) {
  ItemMovement* curse = MakeItem("curse", {-2, -1});
  MakeCurse(curse);
  ItemMovement* other = MakeItem("other", {1, 0}, 1, true);
  director->inventoryPhase = Phase::specialReorganization;
  // The curse can be lifted because it is listed here. The one listed area is the cell that other
  // occupies, so placing the curse has to displace it.
  director->itemsForSpecialReorganization = {curse->gameObject()};
  director->areasForSpecialReorganization = {{1, 0}};

  // The curse marks of the item and of its preview copy show with whichever of them is shown.
  auto mark = [&](const char* name, engine::Transform* under) {
    GameObject* g = GameObject::Create(name, under);
    return g->AddComponent<engine::SpriteRenderer>();
  };
  curse->curseSymbol = mark("CurseSymbol", curse->transform());
  curse->mouseCurseSymbol = mark("MouseCurseSymbol", curse->mousePreview.Get());
  Drag({-2, -1}, {1, 0}, [&] {
    EXPECT_TRUE(curse->mouseCurseSymbol->enabled()) << "the preview copy follows the pointer";
  });
  EXPECT_FALSE(curse->mouseCurseSymbol->enabled());
  EXPECT_TRUE(curse->curseSymbol->enabled());
  EXPECT_EQ(At(curse), (Vec2{1, 0}));
  EXPECT_TRUE(curse->inGrid);
  EXPECT_EQ(At(other), (Vec2{-3, 3})) << "displaced to the floor row";
  EXPECT_FALSE(other->inGrid);
  EXPECT_EQ(Queued(), (Triggers{Trigger::onRemove, Trigger::onAdd}));

  // The second drag lifts the curse from (1, 0) and drops it outside the grid. Other returns
  // without being dragged, so its cell is covered again at the end.
  Drag({1, 0}, {-2, -1});
  EXPECT_FALSE(curse->inGrid);
  EXPECT_EQ(At(other), (Vec2{1, 0})) << "back on its spot once the curse is lifted";
  EXPECT_TRUE(other->inGrid);
  EXPECT_FALSE(Open(1, 0));
}

TEST_F(DragDrop, SpecialReorganisationRefusesUnlistedItemsOnCells) {
  ItemMovement* loose = MakeItem("loose", {-2, -1});
  director->inventoryPhase = Phase::specialReorganization;
  // The target cell is a listed area, so it is the item, missing from
  // itemsForSpecialReorganization, that gets the drop refused.
  director->areasForSpecialReorganization = {{1, 1}};
  Drag({-2, -1}, {1, 1});
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"gm36"}));
  EXPECT_EQ(At(loose), (Vec2{-3, 3}));
  EXPECT_FALSE(loose->inGrid);
}

TEST_F(DragDrop, ReleaseDuringGravityIsRefusedAndThrownOut) {
  auto* passes = GameObject::Create("Passes")->AddComponent<game::ItemMovementManager>();
  ItemMovement* loose = MakeItem("loose", {-2, -1});
  // isRunning is set in mid-drag, after the pick-up has gone through, so it is the release that
  // meets it. The item was loose and never enters a cell, hence the open cell and the empty queue.
  Drag({-2, -1}, {1, 1}, [&] { passes->isRunning = true; });
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"gm36"}));
  EXPECT_EQ(At(loose), (Vec2{-3, 3}));
  EXPECT_TRUE(Open(1, 1));
  EXPECT_EQ(Queued(), Triggers{});
}

TEST_F(DragDrop, TurnWhileDraggingRefreshesTheGhostAtOnce) {
  ItemMovement* wide = MakeItem("wide", {-2.5f, -1}, 2);
  // The ghost is the item's own sprite: translucent white where it fits, translucent red where it
  // does not.
  auto* ghost = wide->gameObject()->GetComponent<engine::SpriteRenderer>();
  Drag({-2.5f, -1}, {1.5f, 2}, [&] {
    ASSERT_TRUE(wide->isDragging);
    EXPECT_EQ(ghost->color, (engine::Color{1, 1, 1, 0.6f})) << "lying flat it fits the top row";
    // Lying flat at (1.5, 2) the item covers (1, 2) and (2, 2); upright it reaches past the top
    // row. The pointer does not move before the check, so the turn itself must refresh the colour.
    wide->Rotate(90);
    engine->Step(1);
    EXPECT_EQ(ghost->color, (engine::Color{1, 0, 0, 0.6f})) << "upright it sticks out above";
  });
  EXPECT_FLOAT_EQ(wide->transform()->rotation(), 90);
  EXPECT_FALSE(wide->inGrid);
  EXPECT_EQ(At(wide), (Vec2{-3, 3}));
}

TEST_F(DragDrop, DraggedItemIsDrawnAboveTheOthersAndItsPreviewFollowsThePointer) {
  ItemMovement* lifted = MakeItem("lifted", {0, 0}, 1, true);
  MakeItem("neighbour", {1, 0}, 1, true);
  auto* own = lifted->gameObject()->GetComponent<engine::SpriteRenderer>();
  // The pointer is kept off the cell's centre to tell the two apart: the preview sits at (2.3,
  // 1.8) while the item itself snaps to the nearest cell, (2, 2).
  Drag({0, 0}, {2.3f, 1.8f}, [&] {
    EXPECT_GE(own->sortingOrder, 1);
    const Vec3 preview = lifted->mousePreview->position();
    EXPECT_NEAR(preview.x, 2.3f, 0.01f);
    EXPECT_NEAR(preview.y, 1.8f, 0.01f);
    EXPECT_EQ(At(lifted), (Vec2{2, 2})) << "the ghost sits on the cell under the pointer";
  });
  EXPECT_EQ(At(lifted), (Vec2{2, 2}));
  EXPECT_TRUE(lifted->inGrid);
  EXPECT_TRUE(Open(0, 0));
}

// A Movable item picked up in the player's turn may go to an open cell next to it; anywhere else
// it goes back. Either way the combat move ends: cells undimmed, phase locked.
TEST_F(DragDrop, CombatMoveOfAMovableItemEndsPlacedOrBack) {
  struct Row {
    Vec2 to;
    Vec2 ends;
  };
  // (1, 0) touches (0, 0) and is accepted; (2, 2) does not, so the item ends where it began.
  for (const Row& r : {Row{{1, 0}, {1, 0}}, Row{{2, 2}, {0, 0}}}) {
    SCOPED_TRACE(r.to.x);
    Rebuild();
    engine->Step(1);  // the managers' first frames, which set their own phases
    director->inventoryPhase = Phase::locked;
    flow->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
    ItemMovement* movable = MakeItem("movable", {0, 0}, 1, true);
    auto* item = movable->gameObject()->GetComponent<Item2>();
    item->playType = Item2::PlayType::Movable;
    item->moveArea = Item2::Area::adjacent;
    item->costs = {std::make_shared<Item2::Cost>()};
    auto colour = [&](int x, int y) {
      return CellAt(x, y)->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
    };
    Drag({0, 0}, r.to, [&] {
      EXPECT_EQ(director->inventoryPhase, Phase::inCombatMove);
      // Dimming marks what is out of reach: (2, 2) is darkened, while (1, 0), next to the item,
      // stays white.
      EXPECT_EQ(colour(2, 2), (engine::Color{0.4f, 0.4f, 0.4f, 1}));
      EXPECT_EQ(colour(1, 0), engine::Color::White());
    });
    EXPECT_EQ(At(movable), r.ends);
    EXPECT_TRUE(movable->inGrid);
    EXPECT_FALSE(Open(static_cast<int>(r.ends.x), static_cast<int>(r.ends.y)));
    EXPECT_EQ(colour(2, 2), engine::Color::White());
    EXPECT_EQ(director->inventoryPhase, Phase::locked);
    EXPECT_FALSE(director->inSpecialReorg);
    // Going back counts as an add too, so both rows queue a single onAdd and no onRemove.
    EXPECT_EQ(Queued(), Triggers{Trigger::onAdd});
  }
}

}  // namespace
