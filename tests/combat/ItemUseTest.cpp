// Item use in combat: the tap's guards, the fixed order of the use triggers, use limits, the
// animation cap, combo recipients, uses by other items and the scratch attack.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "run/Singleton.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using Cost = Item2::Cost;

// Base and current value start equal, so the cost counts as unchanged by any cost modifier.
std::shared_ptr<Cost> MakeCost(Cost::Type type, int amount) {
  auto cost = std::make_shared<Cost>();
  cost->type = type;
  cost->baseValue = amount;
  cost->currentValue = amount;
  return cost;
}

// The player's turn against one living, targeted enemy, with a settings object whose animation
// option the test chooses.
struct Turn : CombatWorld {
  // Members initialise in declaration order, and the next line searches the world for the player,
  // so the player has to be added first.
  Status* hero = AddPlayer(20);
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  Enemy* enemy = AddEnemy("Enemy", 3, 30);
  // Stays null when the test asks for a scene without settings.
  game::Singleton* settings = nullptr;
  // The trigger kinds in the order their effects were applied; the tests compare whole lists, so
  // an extra or missing trigger fails too.
  std::vector<ActionTrigger> applied;

  explicit Turn(bool animations = false, bool withSettings = true) {
    if (withSettings) {
      settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
      settings->playerAnimations = animations;
    }
    engine.Step(1);
    // The battle state is written by hand after the first frame instead of going through the start
    // of combat. Target, phase and both flags are what a tap needs, as the table of ignored taps
    // shows by breaking them one at a time.
    director->targetedEnemy = enemy;
    flow->battlePhase = Phase::playerTurn;
    flow->actionPerformed = true;
    flow->actionFinished = true;
    // The callback captures this object, so a Turn has to stay where it was built for as long as
    // its flow runs.
    flow->onApply = [this](const Item2::ActiveEffect& e) {
      applied.push_back(e.effect->trigger->trigger);
    };
  }

  // An item whose one energy cost is `energy` and that reacts to each kind in `reactsTo`.
  Item2* UsableItem(const std::string& name, engine::Vec2 at, std::vector<ActionTrigger> reactsTo,
                    int energy = 1) {
    Item2* item = AddItem(name, at, std::move(reactsTo));
    item->costs.push_back(MakeCost(Cost::Type::energy, energy));
    // Starts true so that the combo tests can see the flag drop on the items a selected combo item
    // does not cover.
    item->canBeComboed = true;
    return item;
  }

  // Both conditions are needed. After a tap the phase leaves playerTurn and comes back, but a use
  // by another item never changes the phase, and there only isCheckingEffects tells that work is
  // still queued.
  bool Settled() {
    return StepUntil(
        [&] { return flow->battlePhase == Phase::playerTurn && !flow->isCheckingEffects; });
  }
};

// Listed in exactly the reverse of the order they are raised in, so a passing test shows that the
// order comes from the use and not from the order of the item's reactions.
const std::vector<ActionTrigger> kUseKinds{ActionTrigger::useLate, ActionTrigger::onMoveCombat,
                                           ActionTrigger::onUse, ActionTrigger::onComboUse,
                                           ActionTrigger::useEarly};

TEST(ItemUse, PaysThenRaisesTheUseTriggersInTheirFixedOrder) {
  Turn t;
  // The player starts with 3 action points, so a cost of 2 leaves 1.
  Item2* axe = t.UsableItem("Axe", {0, 0}, kUseKinds, 2);
  t.flow->ConsiderUse(axe);
  // With the animations off the costs and the first resolution happen in the tap's own frame.
  EXPECT_EQ(t.player->AP, 1);
  EXPECT_FALSE(t.applied.empty());
  ASSERT_TRUE(t.Settled());
  EXPECT_EQ(t.applied, (std::vector<ActionTrigger>{
                           ActionTrigger::useEarly, ActionTrigger::onComboUse, ActionTrigger::onUse,
                           ActionTrigger::onMoveCombat, ActionTrigger::useLate}));
}

TEST(ItemUse, TapsAreIgnoredOutsideTheTurnDuringAnActionOrWithoutALivingTarget) {
  struct Row {
    const char* what;
    std::function<void(Turn&)> arrange;
  };
  // Each row breaks one condition and leaves the others as the constructor set them, so a refused
  // tap can only be due to that row.
  const Row rows[] = {
      {"enemy turn", [](Turn& t) { t.flow->battlePhase = Phase::enemyTurn; }},
      {"animation running", [](Turn& t) { t.flow->actionFinished = false; }},
      {"effect not reached", [](Turn& t) { t.flow->actionPerformed = false; }},
      {"no target", [](Turn& t) { t.director->targetedEnemy = nullptr; }},
      {"dead target", [](Turn& t) { t.enemy->dead = true; }},
  };
  for (const Row& row : rows) {
    Turn t;
    Item2* axe = t.UsableItem("Axe", {0, 0}, {ActionTrigger::onUse});
    row.arrange(t);
    t.flow->ConsiderUse(axe);
    // A few frames pass before the checks, so a use that merely started late would be caught as
    // well.
    t.engine.Step(3);
    // Still 3 points: a refused tap must not charge the cost either.
    EXPECT_EQ(t.player->AP, 3) << row.what;
    EXPECT_TRUE(t.applied.empty()) << row.what;
  }
}

TEST(ItemUse, UseLimitsCountDownAndOnlyASpentTotalLimitRaisesOutOfUses) {
  struct Row {
    Item2::LimitedUses::Type type;
    bool raises;
  };
  for (Row row :
       {Row{Item2::LimitedUses::Type::total, true}, Row{Item2::LimitedUses::Type::perTurn, false},
        Row{Item2::LimitedUses::Type::perCombat, false}}) {
    Turn t;
    // The item does not react to onUse, so the list holds just the two late triggers and their
    // order is plain to see.
    Item2* bomb =
        t.UsableItem("Bomb", {0, 0}, {ActionTrigger::useLate, ActionTrigger::onOutOfUses});
    auto limit = std::make_shared<Item2::LimitedUses>();
    limit->type = row.type;
    // One use is allowed and one is left, so a single tap takes the limit from 1 to 0.
    limit->value = 1;
    limit->currentValue = 1;
    bomb->usesLimits.push_back(limit);
    t.engine.Step(1);
    t.flow->ConsiderUse(bomb);
    ASSERT_TRUE(t.Settled());
    EXPECT_EQ(limit->currentValue, 0);
    // Running out is raised after useLate, and only for the total limit. The other two kinds reach
    // 0 just the same but stay silent.
    std::vector<ActionTrigger> expected{ActionTrigger::useLate};
    if (row.raises) expected.push_back(ActionTrigger::onOutOfUses);
    EXPECT_EQ(t.applied, expected) << static_cast<int>(row.type);
  }
}

// A scene without the run-settings object (a test scene, a tool) plays no figure animation: the
// use settles at once instead of waiting for animation events that never come.
TEST(ItemUse, WithoutTheRunSettingsObjectTheUseFinishesWithoutTheAnimation) {
  // Without a settings object the constructor has nowhere to store the animation option, so the
  // true passed here has no effect.
  Turn t(/*animations=*/true, /*withSettings=*/false);
  Item2* axe = t.UsableItem("Axe", {0, 0}, {ActionTrigger::onUse});
  // Capture starts before the tap so that a freeze message from any moment of the use is counted.
  engine::Log::StartCapture();
  t.flow->ConsiderUse(axe);
  EXPECT_EQ(t.applied, std::vector<ActionTrigger>{ActionTrigger::onUse}) << "in the tap's frame";
  const double tappedAt = engine::Time::time();
  ASSERT_TRUE(t.Settled());
  // Half a second is far below the three seconds a missing animation event would cost, so this
  // tells the two paths apart even if the log text changes.
  EXPECT_LT(engine::Time::time() - tappedAt, 0.5);
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Frozen in animation"), 0);
}

TEST(ItemUse, AnAnimationThatNeverFiresHoldsTheUseThreeSecondsEachWay) {
  Turn t(/*animations=*/true);  // no animator: its events never come
  Item2* axe = t.UsableItem("Axe", {0, 0}, {ActionTrigger::onUse});
  engine::Log::StartCapture();
  t.flow->ConsiderUse(axe);
  // The bound of 5 leaves room for the first three-second wait, the one before the triggers.
  ASSERT_TRUE(t.StepUntil([&] { return !t.applied.empty(); }, 5));
  const double triggersAt = engine::Time::time();
  ASSERT_TRUE(t.Settled());
  const double endsAt = engine::Time::time();
  const auto lines = engine::Log::StopCapture();
  // One message for each event that never came: the one that releases the triggers and the one
  // that ends the action.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Frozen in animation"), 2);
  // Measured from the triggers to the end, so this is the second wait alone.
  EXPECT_NEAR(endsAt - triggersAt, 3.0, 0.1);
  // The next tap is taken: a frozen animation does not leave the flags down.
  t.applied.clear();
  t.flow->ConsiderUse(axe);
  // Two taps at 1 point each: 3 - 1 - 1 = 1.
  EXPECT_EQ(t.player->AP, 1);
}

TEST(ItemUse, AnimationEventsTimeTheTriggersAndTheEnd) {
  Turn t(/*animations=*/true);
  Item2* axe = t.UsableItem("Axe", {0, 0}, {ActionTrigger::onUse});
  t.flow->ConsiderUse(axe);
  // The item is already in use, but its triggers wait for the event, so five frames pass with
  // nothing applied.
  t.engine.Step(5);
  EXPECT_TRUE(t.applied.empty());
  // Called by hand in place of the animation's event. It releases the triggers but does not end
  // the action, which is why the phase is still playerAction two frames later.
  t.flow->PerformActionEffect();
  t.engine.Step(2);
  EXPECT_EQ(t.applied.size(), 1u);
  EXPECT_EQ(t.flow->battlePhase, Phase::playerAction);
  // The second event hands the turn back. The order matters: the effect first, then the end.
  t.flow->CompleteAction();
  t.engine.Step(2);
  EXPECT_EQ(t.flow->battlePhase, Phase::playerTurn);
}

TEST(ItemUse, AUseByAnotherItemPaysNoActionPointsAndKeepsThePhase) {
  Turn t;
  Item2* wand = t.UsableItem("Wand", {0, 0}, kUseKinds, 2);
  // The wand's cost is 2, so the unchanged 3 points below show that the cost was skipped and not
  // just small.
  t.flow->ConsiderItemUseIndirect(wand);
  EXPECT_EQ(t.flow->battlePhase, Phase::playerTurn);
  ASSERT_TRUE(t.Settled());
  EXPECT_EQ(t.player->AP, 3);
  // The same order as a tapped use without onMoveCombat. The wand does react to that kind, so its
  // absence means it was not raised.
  EXPECT_EQ(t.applied,
            (std::vector<ActionTrigger>{ActionTrigger::useEarly, ActionTrigger::onComboUse,
                                        ActionTrigger::onUse, ActionTrigger::useLate}));
}

// A combo item at (1, 1) whose onComboUse modifier takes the adjacent weapons.
struct Combo : Turn {
  // The item on (1, 1) touches (2, 1) and (1, 2) but not (4, 4). The shield fails on type alone
  // and the far weapon on distance alone. The weapons keep the type AddItem gives them, which the
  // modifier has to accept.
  Item2* combo = Collide(UsableItem("Combo", {1, 1}, {ActionTrigger::onUse}));
  Item2* weapon = Collide(UsableItem("Weapon", {2, 1}, {}));
  Item2* shield = Collide(UsableItem("Shield", {1, 2}, {}));
  Item2* farWeapon = Collide(UsableItem("FarWeapon", {4, 4}, {}));

  Combo() {
    combo->playType = Item2::PlayType::Combo;
    shield->itemType = {ItemType::Shield};
    auto modifier = std::make_shared<Item2::Modifier>();
    modifier->trigger = MakeTrigger(ActionTrigger::onComboUse, {Area::self}, {ItemType::Any});
    modifier->areasToModify = game::SharedList<Area>{Area::adjacent};
    modifier->typesToModify = game::SharedList<ItemType>{ItemType::Weapon};
    modifier->length = Item2::Modifier::Length::whileComboing;
    combo->modifiers.push_back(modifier);
    // Five by five cells reach index 4, just enough to hold the far weapon at (4, 4).
    AddGrid(5, 5);
    engine.Step(1);
  }
};

TEST(ItemUse, ASelectedComboItemOffersOnlyTheItemsItsModifierCovers) {
  Combo c;
  c.flow->ConsiderUse(c.combo);
  ASSERT_TRUE(c.Settled());
  EXPECT_EQ(c.flow->selectedItem.Get(), c.combo);
  EXPECT_EQ(c.player->AP, 3);  // selecting pays nothing
  EXPECT_TRUE(c.weapon->canBeComboed);
  EXPECT_FALSE(c.shield->canBeComboed);
  EXPECT_FALSE(c.farWeapon->canBeComboed);

  // The shield is refused; the weapon receives the combo, which the selected item pays for.
  c.flow->ConsiderUse(c.shield);
  EXPECT_EQ(c.player->AP, 3);
  c.flow->ConsiderUse(c.weapon);
  ASSERT_TRUE(c.Settled());
  // Both items cost 1, so 2 points left means that only one of the two was charged.
  EXPECT_EQ(c.player->AP, 2);
  EXPECT_TRUE(c.weapon->isChosenAsComboRecepient);
  EXPECT_EQ(c.flow->selectedItem.Get(), c.combo);  // the use keeps the selection

  // Tapping the selected item again ends the selection.
  c.flow->ConsiderUse(c.combo);
  EXPECT_EQ(c.flow->selectedItem.Get(), nullptr);
  // Ending the selection also restores the flag on the items that had been refused.
  EXPECT_TRUE(c.shield->canBeComboed);
}

TEST(ItemUse, AScratchDealsThreePlusTheBonusForOneActionPoint) {
  Turn t;
  Item2* claw = t.AddItem("Claw", {0, 0});
  // The bonus is an ordinary reaction to onUse with value 2; the effect type set on the next line
  // is what directs it to the scratch.
  auto bonus = MakeTotal(MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Any}), 2);
  bonus->effect->type = Item2::Effect::Type::AddDamageToScratch;
  GiveReaction(claw, bonus);
  // Started directly as a routine, since a scratch has no item to tap.
  t.flow->StartRoutine(t.flow->Scratch());
  ASSERT_TRUE(t.Settled());
  // 30 - (3 + 2) = 25.
  EXPECT_EQ(t.enemy->stats->health, 25);
  EXPECT_EQ(t.player->AP, 2);
}

TEST(ItemUse, AScratchWhoseTargetDiesInTheAnimationPaysAndRaisesButDoesNotHit) {
  Turn t(/*animations=*/true);
  // Its reaction is there only to show in the applied list that onScratch was raised.
  Item2* watcher = t.AddItem("Watcher", {0, 0}, {ActionTrigger::onScratch});
  (void)watcher;
  engine::Ref<Enemy> target(t.enemy);
  t.flow->StartRoutine(t.flow->Scratch());
  // Two frames let the scratch begin and wait for its event before the target disappears.
  t.engine.Step(2);
  engine::Destroy(t.enemy->gameObject());
  // The destruction is given a frame to finish, and the Ref then confirms that the target is
  // really gone before the hit is released.
  t.engine.Step(1);
  ASSERT_TRUE(target.IsNull());
  // Both events are sent in one go. The scratch has to look at its target again after the wait,
  // because the one it started with no longer exists.
  t.flow->PerformActionEffect();
  t.flow->CompleteAction();
  ASSERT_TRUE(t.Settled());
  EXPECT_EQ(t.player->AP, 2);
  EXPECT_EQ(t.applied, (std::vector<ActionTrigger>{ActionTrigger::onScratch}));
}

TEST(ItemUse, AScratchAnimationThatNeverFiresIsCappedToo) {
  Turn t(/*animations=*/true);
  engine::Log::StartCapture();
  t.flow->StartRoutine(t.flow->Scratch());
  // The bound of 8 covers two waits of three seconds each.
  ASSERT_TRUE(t.StepUntil([&] { return t.flow->battlePhase == Phase::playerTurn; }, 8));
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Frozen in animation"), 2);
  // 30 - 3 = 27: the blow still lands when the wait runs out without an event.
  EXPECT_EQ(t.enemy->stats->health, 27);
}

}  // namespace
