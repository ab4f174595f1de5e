// Create and movement effects in a small backpack: the events each step raises, the grid's
// contents afterwards, and the new items with their prompt and forced placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/text/Label.h"
#include "items/StackableItem.h"
#include "progression/PlayerStatTracking.h"
#include "tests/backpack/PackWorld.h"

namespace {

using namespace pack_world;
using engine::Ref;
using Area = Item2::Area;
using Movement = Item2::MovementEffect;
using Create = Item2::CreateEffect;

// Takes the routine by value, so the coroutine's own frame keeps it alive across its waits. The
// flag is written only after the inner routine has ended, and what it points to must live until
// then.
engine::Routine Tracked(engine::Routine routine, bool* done) {
  co_await std::move(routine);
  *done = true;
}

// Describes an item one cell high and `width` cells wide as component data. Errors from building
// the template fail the test here, where their text is still at hand, instead of showing up later
// as an item that was not made.
std::shared_ptr<engine::Template> ItemTemplate(const std::string& name, int width,
                                               bool stackable = false) {
  nlohmann::json components = {
      {{"type", "Item2"}, {"fields", {{"itemType", {stackable ? "Gold" : "Weapon"}}}}},
      {{"type", "ItemMovement"}},
      {{"type", "SpriteRenderer"}},
      {{"type", "BoxCollider2D"}, {"fields", {{"size", {{"x", width}, {"y", 1}}}}}}};
  // A stackable item starts with an amount of 1, so merging one into a stack raises that stack by
  // one.
  if (stackable) components.push_back({{"type", "StackableItem"}, {"fields", {{"amount", 1}}}});
  std::vector<std::string> errors;
  auto made = engine::Template::Create(
      "test/" + name + ".json", {{"name", name}, {"tag", "Item"}, {"components", components}},
      errors);
  for (const auto& error : errors) ADD_FAILURE() << error;
  return made;
}

class CreateMove : public PackWorld {
 public:
  // Counts the created items under a named statistic, which Created() reads.
  game::PlayerStatTracking* stats = nullptr;

  void SetUp() override {
    // Has to come first: the director and the item parent used below are set up by the base
    // fixture.
    PackWorld::SetUp();
    stats = GameObject::Create("Stats")->AddComponent<game::PlayerStatTracking>();
    director->itemsParent = itemParent;
    director->promptText = GameObject::Create("Prompt")->AddComponent<engine::Label>();
  }

  // Movement and item are two components of one object; the tests place the one and run effects on
  // the other.
  static Item2* ItemOf(ItemMovement* m) { return m->gameObject()->GetComponent<Item2>(); }

  /// Runs `routine` on the combat flow with every raised event held in its queue, as while a
  /// resolution runs; true when it ended within `frames`.
  bool Run(engine::Routine routine, int frames = 60) {
    // With the flow marked as busy, raised events wait in the queue, where Events() can read them
    // in order instead of finding them already resolved.
    flow->isCheckingEffects = true;
    // Drops what placing the items has queued, so that Events() reports this run alone.
    flow->queuedConsiderations.clear();
    bool done = false;
    flow->StartRoutine(Tracked(std::move(routine), &done));
    // Steps frame by frame and stops as soon as the routine ends, so the scene is not carried
    // further than needed. A routine that is still waiting when the frames run out makes Run
    // return false.
    for (int i = 0; i < frames && !done; ++i) engine->Step(1);
    return done;
  }
  /// The item events queued since Run began, with their causes; the constant re-evaluations
  /// every grid change queues are left out.
  std::vector<std::pair<Trigger, Item2*>> Events() const {
    // Keeps the queue's order, which the tests compare as a sequence.
    std::vector<std::pair<Trigger, Item2*>> out;
    for (const auto& c : flow->queuedConsiderations)
      if (c.trigger != Trigger::constant && c.trigger != Trigger::constantEarly &&
          c.trigger != Trigger::constantClearWhile)
        out.emplace_back(c.trigger, c.item.Get());
    return out;
  }
  // The self area makes the owner the item that moves. The amount is in cells, and (0, 0) together
  // with a rotation amount gives a turn on the spot.
  static std::shared_ptr<Movement> Step(
      Vec2 amount, Movement::MovementLength length = Movement::MovementLength::oneSpace) {
    auto effect = std::make_shared<Movement>();
    effect->itemsToMove = {Area::self};
    effect->movementAmount = amount;
    effect->movementLength = length;
    return effect;
  }
  /// A create effect of `type` whose new items go to the cells next to the owner.
  static std::shared_ptr<Create> CreateOf(Create::CreateType type,
                                          std::vector<std::shared_ptr<engine::Template>> items) {
    // The adjacent area is up to four cells around the owner: all four for an owner in the middle
    // at (1, 1).
    auto effect = std::make_shared<Create>();
    effect->createType = type;
    effect->areasToCreateTheItem = {Area::adjacent};
    effect->itemsToCreate = std::move(items);
    return effect;
  }
  // A statistic that has never been counted has no entry, which reads as 0.
  int Created() const {
    for (const auto& s : stats->stats)
      if (s.name == "Items created") return s.value;
    return 0;
  }
  // Matches the start of the name, so anything that follows the template's name on a copy does not
  // matter. Names used in one test must not be the beginning of one another.
  static std::vector<Item2*> ItemsNamed(const std::string& name) {
    std::vector<Item2*> out;
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (item->gameObject()->name().rfind(name, 0) == 0) out.push_back(item);
    return out;
  }
};

// A free step takes the item off the grid and puts it back, which is why onRemove and onAdd frame
// the move events. A blocked step never leaves the grid: it raises the collision and still
// finishes. The wall behaves like an item in the way, since from (2, 1) the next cell would be (3,
// 1), beyond the three columns.
TEST_F(CreateMove, OneSpaceStepMovesWhenFreeAndOnlyCollidesWhenBlocked) {
  using E = std::vector<Trigger>;
  struct Row {
    const char* name;
    Vec2 start;
    std::vector<Vec2> others;
    Vec2 ends;
    E events;
  };
  const Row rows[] = {
      {"free cell",
       {0, 1},
       {},
       {1, 1},
       {Trigger::onRemove, Trigger::onMovePast, Trigger::onMoveFinish, Trigger::onAdd}},
      {"an item in the way",
       {0, 1},
       {{1, 1}},
       {0, 1},
       {Trigger::onMoveCollide, Trigger::onMoveFinish}},
      {"the wall", {2, 1}, {}, {2, 1}, {Trigger::onMoveCollide, Trigger::onMoveFinish}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    ItemMovement* mover = MakeItem("mover", r.start, 1, true);
    for (Vec2 at : r.others) MakeItem("other", at, 1, true);
    engine->Step(1);
    // Taken after the first frame, so it already counts the mover and any item in its way.
    const int before = director->objsInGrid;
    Item2* owner = ItemOf(mover);
    ASSERT_TRUE(Run(owner->ApplyMovementEffect(Step({1, 0}))));
    E events;
    for (const auto& [trigger, cause] : Events()) {
      events.push_back(trigger);
      // The move events must name the moving item as their cause. Removal and adding are checked
      // for their place in the order only.
      if (trigger != Trigger::onRemove && trigger != Trigger::onAdd) {
        EXPECT_EQ(cause, owner);
      }
    }
    EXPECT_EQ(events, r.events);
    EXPECT_EQ(At(mover), r.ends);
    EXPECT_TRUE(mover->inGrid);
    EXPECT_EQ(director->objsInGrid, before) << "a step never counts the item twice";
    EXPECT_FALSE(Open(static_cast<int>(r.ends.x), static_cast<int>(r.ends.y)));
    // When the step is blocked, start and end are the same cell, which must then stay taken.
    if (r.ends != r.start) {
      EXPECT_TRUE(Open(static_cast<int>(r.start.x), static_cast<int>(r.start.y)));
    }
  }
}

// As the resolution does: every step's onUse runs the effect again, until a step is blocked.
TEST_F(CreateMove, UntilHitStepsToTheWallOneCellPerRun) {
  // From (0, 1) the first run ends at (1, 1), the second at (2, 1), and the third meets the wall.
  // A run moves one cell only; the repetition comes from the onUse event that a free step raises
  // in place of onMoveFinish.
  ItemMovement* mover = MakeItem("mover", {0, 1}, 1, true);
  engine->Step(1);
  Item2* owner = ItemOf(mover);
  auto effect = Step({1, 0}, Movement::MovementLength::untilHit);
  std::vector<std::vector<Trigger>> runs;
  // Three runs are expected. The limit of five keeps a step that always asks for another one from
  // looping forever.
  for (int guard = 0; guard < 5; ++guard) {
    ASSERT_TRUE(Run(owner->ApplyMovementEffect(effect)));
    std::vector<Trigger> run;
    for (const auto& [trigger, cause] : Events()) run.push_back(trigger);
    runs.push_back(run);
    // A blocked step raises no onUse, and that ends the chain.
    if (std::find(run.begin(), run.end(), Trigger::onUse) == run.end()) break;
  }
  const std::vector<Trigger> stepped = {Trigger::onRemove, Trigger::onMovePast, Trigger::onUse,
                                        Trigger::onAdd};
  const std::vector<Trigger> blocked = {Trigger::onMoveCollide, Trigger::onMoveFinish};
  EXPECT_EQ(runs, (std::vector<std::vector<Trigger>>{stepped, stepped, blocked}));
  EXPECT_EQ(At(mover), (Vec2{2, 1}));
  EXPECT_EQ(director->objsInGrid, 1);
}

// The same through the combat flow's own resolution: the movement entry is forwarded to the item.
TEST_F(CreateMove, ResolutionForwardsMovementEffectsUntilTheStepIsBlocked) {
  // Here nothing calls the effect directly. The flow resolves an onUse event, the step raises the
  // next onUse, and the queue drives the item from (0, 1) to the wall at (2, 1).
  ItemMovement* mover = MakeItem("mover", {0, 1}, 1, true);
  Item2* owner = ItemOf(mover);
  auto effect = Step({1, 0}, Movement::MovementLength::untilHit);
  effect->trigger = std::make_shared<Item2::Trigger>();
  // Must be the same trigger that an untilHit step raises, or the effect would run once and stop.
  effect->trigger->trigger = Trigger::onUse;
  owner->movementEffects.push_back(effect);
  engine->Step(1);
  // The opposite of Run(): the flow has to be free to work through its queue by itself.
  flow->isCheckingEffects = false;
  flow->queuedConsiderations.clear();
  flow->ConsiderAllEffectsPublic(Trigger::onUse, Ref<Item2>(owner));
  // The flow is finished only when it is neither checking nor has anything queued, because a step
  // can queue new events while it is being resolved. The limit of 300 frames turns an endless
  // chain into a failure.
  for (int i = 0; i < 300 && (flow->isCheckingEffects || !flow->queuedConsiderations.empty()); ++i)
    engine->Step(1);
  EXPECT_FALSE(flow->isCheckingEffects);
  EXPECT_EQ(At(mover), (Vec2{2, 1}));
  EXPECT_TRUE(mover->inGrid);
  EXPECT_EQ(director->objsInGrid, 1);
  EXPECT_TRUE(Open(0, 1));
  EXPECT_TRUE(Open(1, 1));
  EXPECT_FALSE(Open(2, 1));
}

// The same amount (1, 0) is applied to an item turned by 90 degrees at (1, 0). Global ignores the
// turn and ends at (2, 0); local turns the amount into (0, 1) and ends at (1, 1).
TEST_F(CreateMove, LocalStepFollowsTheItemsTurnAndATurnMovesNothing) {
  struct Row {
    const char* name;
    Movement::MovementType type;
    Vec2 ends;
  };
  const Row rows[] = {
      {"global", Movement::MovementType::global, {2, 0}},
      {"local, turned a quarter counter-clockwise", Movement::MovementType::local, {1, 1}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    ItemMovement* mover = MakeItem("mover", {1, 0});
    // The item is made off the grid, turned, and only then added, so it enters the grid with its
    // final turn.
    mover->transform()->SetRotation(90);
    mover->AddToGrid();
    engine->Step(1);
    auto effect = Step({1, 0});
    effect->movementType = r.type;
    ASSERT_TRUE(Run(ItemOf(mover)->ApplyMovementEffect(effect)));
    EXPECT_EQ(At(mover), r.ends);
    EXPECT_FLOAT_EQ(mover->transform()->rotation(), 90);
  }

  Rebuild();
  ItemMovement* turned = MakeItem("turned", {1, 1}, 1, true);
  engine->Step(1);
  // No movement, so only the rotation is left to apply. The item stays in its cell and on the
  // grid.
  auto turn = Step({0, 0});
  turn->rotationAmount = 90;
  ASSERT_TRUE(Run(ItemOf(turned)->ApplyMovementEffect(turn)));
  EXPECT_FLOAT_EQ(turned->transform()->rotation(), 90);
  EXPECT_EQ(At(turned), (Vec2{1, 1}));
  EXPECT_TRUE(turned->inGrid);
  EXPECT_TRUE(Events().empty()) << "a turn raises no event";
  EXPECT_TRUE(turned->spriteRenderer->enabled()) << "the item shows again after the preview turn";
}

// An item with the mark lets others lie partly on runic cells, but at least one cell under them
// must be an ordinary one. The two-wide mover would cover (1, 1) and the runic (2, 1), which the
// mark permits; the one-wide mover would lie on (2, 1) alone, which stays blocked.
TEST_F(CreateMove, RunicCellsBlockUnlessAnItemAllowsThemAndNeverAllOfThem) {
  struct Row {
    const char* name;
    int width;
    bool enabler;
    bool moves;
  };
  const Row rows[] = {
      {"two cells, one runic, nothing allows it", 2, false, false},
      {"two cells, one runic, an item allows it", 2, true, true},
      {"one runic cell, an item allows it", 1, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    CellAt(2, 1)->isRunic = true;
    // A two-wide item pivots between its cells: it covers (0, 1) and (1, 1).
    const Vec2 start = r.width == 2 ? Vec2{0.5f, 1} : Vec2{1, 1};
    ItemMovement* mover = MakeItem("mover", start, r.width, true);
    // The mark sits on another item than the mover, so one item's permission holds for the rest of
    // the pack. At (0, 0) it is out of the mover's way.
    if (r.enabler) Mark(MakeItem("enabler", {0, 0}, 1, true), Mark::allowsItemsInIllusorySpaces);
    engine->Step(1);
    ASSERT_TRUE(Run(ItemOf(mover)->ApplyMovementEffect(Step({1, 0}))));
    EXPECT_EQ(At(mover), (r.moves ? start + Vec2{1, 0} : start));
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    // The first event is enough to tell the outcomes apart: a step that goes through begins with
    // the removal, a blocked one with the collision.
    EXPECT_EQ(events.front().first, r.moves ? Trigger::onRemove : Trigger::onMoveCollide);
  }
}

// Needs no scene, as the text is made from the names alone. Equal names are joined into a count,
// surrounding spaces are dropped, and from three names on there are commas with an "and" before
// the last.
TEST(CreatePrompt, NamesTheNewItems) {
  struct Row {
    std::vector<std::string> names;
    const char* text;
  };
  const Row rows[] = {
      {{"A"}, "Add A!"},
      {{"A", "B"}, "Add A and B!"},
      {{"A", "B", "C"}, "Add A, B, and C!"},
      {{"A", "A"}, "Add 2x A!"},
      {{" Axe "}, "Add Axe!"},
  };
  for (const Row& r : rows) EXPECT_EQ(Item2::CreatePromptText(r.names), r.text);
}

// A two-wide owner at x 0.5 covers columns 0 and 1. At 2.5 it would cover 2 and 3, and the pack
// ends at column 2, so nothing is made. The counts start anew with every row, which is why
// Created() is expected to be 0 again after the first one.
TEST_F(CreateMove, ReplaceMakesTheNewItemOnlyWhereTheOwnerLiesWhollyOnTheGrid) {
  struct Row {
    const char* name;
    Vec2 at;
    bool inGrid;
    bool withTemplate;
    bool makes;
  };
  const Row rows[] = {
      {"on two cells", {0.5f, 1}, true, true, true},
      {"half off the grid", {2.5f, 1}, false, true, false},
      {"nothing listed", {0.5f, 1}, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    ItemMovement* owner = MakeItem("owner", r.at, 2, r.inGrid);
    engine->Step(1);
    const int before = director->objsInGrid;
    auto effect = CreateOf(Create::CreateType::replace, {});
    if (r.withTemplate) effect->itemsToCreate = {ItemTemplate("Gem", 2)};
    ASSERT_TRUE(Run(ItemOf(owner)->ApplyCreateEffect(effect)));
    const auto gems = ItemsNamed("Gem");
    ASSERT_EQ(gems.size(), r.makes ? 1u : 0u);
    EXPECT_EQ(Created(), r.makes ? 1 : 0);
    // Grows by one and not by zero, because the owner keeps its place in the count when the new
    // item joins it.
    EXPECT_EQ(director->objsInGrid, before + (r.makes ? 1 : 0));
    if (!r.makes) continue;
    // The item's link to its movement component may not be filled yet, in which case the component
    // is fetched from the object.
    EXPECT_EQ(At(gems[0]->itemMovement ? gems[0]->itemMovement.Get()
                                       : gems[0]->gameObject()->GetComponent<ItemMovement>()),
              r.at);
    EXPECT_TRUE(gems[0]->gameObject()->GetComponent<ItemMovement>()->inGrid);
    EXPECT_TRUE(owner->gameObject()) << "the owner stays";
  }
}

// Cannot go through Run(), because the routine does not end until the placement is over. It is
// started by hand and watched in two halves: up to the change of phase, and after the phase is
// opened again.
TEST_F(CreateMove, SetHandsEveryListedItemToTheForcedPlacementAndWaitsForIt) {
  ItemMovement* owner = MakeItem("owner", {1, 1}, 1, true);
  engine->Step(1);
  auto effect = CreateOf(Create::CreateType::set,
                         {ItemTemplate("Axe", 1), ItemTemplate("Bow", 1), ItemTemplate("Cap", 1)});
  flow->isCheckingEffects = true;
  bool done = false;
  flow->StartRoutine(Tracked(ItemOf(owner)->ApplyCreateEffect(effect), &done));
  for (int i = 0; i < 60 && director->inventoryPhase != Phase::specialReorganization; ++i)
    engine->Step(1);
  ASSERT_EQ(director->inventoryPhase, Phase::specialReorganization);
  EXPECT_EQ(director->itemsForSpecialReorganization.size(), 3u);
  EXPECT_EQ(director->areasForSpecialReorganization.size(), 4u) << "the four cells next to it";
  EXPECT_TRUE(director->skippableReorganization);
  EXPECT_EQ(Created(), 3);
  const std::string& prompt = director->promptText->text;
  // The prompt shows the names in capitals. Only their presence is checked, so the test does not
  // depend on the order in which they are listed.
  for (const char* name : {"AXE", "BOW", "CAP"})
    EXPECT_NE(prompt.find(name), std::string::npos) << prompt;
  EXPECT_EQ(prompt.rfind("Add ", 0), 0u) << prompt;

  // Thirty more frames without a change of phase must not be enough to end the routine.
  engine->Step(30);
  EXPECT_FALSE(done) << "waits while the placement runs";
  // Setting the phase back stands for a finished placement, and it is the only thing the routine
  // was waiting for.
  director->inventoryPhase = Phase::open;
  for (int i = 0; i < 60 && !done; ++i) engine->Step(1);
  EXPECT_TRUE(done);
}

// The new gold joins the stack that already exists, 1 + 1 = 2, and does not remain as an item of
// its own. Nothing is left to place, so the phase, the list of items and the prompt all stay as
// they were.
TEST_F(CreateMove, SetWhoseOnlyItemMergesIntoAStackPromptsNothing) {
  auto gold = ItemTemplate("Gold", 1, true);
  // A checked reference, so the assertion below can tell whether the stack still exists after the
  // first frames.
  Ref<game::StackableItem> stack(
      engine::Instantiate(*gold, Vec3{-3, 3, 0})->GetComponent<game::StackableItem>());
  ItemMovement* owner = MakeItem("owner", {1, 1}, 1, true);
  // The stack has to be marked real before the effect runs; the assertion below makes sure these
  // frames were enough.
  engine->Step(4);
  ASSERT_TRUE(stack && stack->real);
  // A known text, so that any new prompt would show.
  director->promptText->text = "before";
  auto effect = CreateOf(Create::CreateType::set, {gold});
  ASSERT_TRUE(Run(ItemOf(owner)->ApplyCreateEffect(effect)));
  EXPECT_EQ(stack->amount, 2);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::StackableItem>().size(), 1u);
  EXPECT_EQ(director->promptText->text, "before");
  EXPECT_NE(director->inventoryPhase, Phase::specialReorganization);
  EXPECT_TRUE(director->itemsForSpecialReorganization.empty());
}

// With a single template listed, the random choice has only one outcome. The placement is left
// open at the end, so the routine is not waited for.
TEST_F(CreateMove, TrueRandomMakesOneItemJustBehindTheOwner) {
  ItemMovement* owner = MakeItem("owner", {1, 1}, 1, true);
  engine->Step(1);
  auto effect = CreateOf(Create::CreateType::trueRandom, {ItemTemplate("Axe", 1)});
  flow->StartRoutine(ItemOf(owner)->ApplyCreateEffect(effect));
  for (int i = 0; i < 60 && director->inventoryPhase != Phase::specialReorganization; ++i)
    engine->Step(1);
  const auto axes = ItemsNamed("Axe");
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0]->transform()->position().z, -1);
  // One name, so the whole text can be compared, capitals included.
  EXPECT_EQ(director->promptText->text, "Add AXE!");
  EXPECT_EQ(director->areasForSpecialReorganization.size(), 4u);
  EXPECT_EQ(Created(), 1);
}

// The effect ends within two frames, without an item and without opening a placement.
TEST_F(CreateMove, InOrderMakesNothing) {
  ItemMovement* owner = MakeItem("owner", {1, 1}, 1, true);
  engine->Step(1);
  auto effect = CreateOf(Create::CreateType::inOrder, {ItemTemplate("Axe", 1)});
  ASSERT_TRUE(Run(ItemOf(owner)->ApplyCreateEffect(effect), 2));
  EXPECT_TRUE(ItemsNamed("Axe").empty());
  EXPECT_EQ(director->inventoryPhase, Phase::open);
}

}  // namespace
