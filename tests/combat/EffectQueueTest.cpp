// The queue of effect resolutions: one resolution at a time, requests resolved oldest first, the
// constant trio, and which items count as causing a request.
#include <gtest/gtest.h>

#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

// Drives the flow's effect resolution directly and checks which items and enemies answer a
// request, and in what order. Tests fill a CombatWorld with items whose triggers differ, raise
// requests through ConsiderAllEffectsPublic or CheckConstants, and read the outcome from the
// flow's log, Applied() and the enemies' armor. A request raised while isCheckingEffects is up
// waits in queuedConsiderations. Setting waitFrames stretches an application over frames, which
// gives a test time to raise or disturb such a request; it must then step until the flag drops
// before it reads final results.
TEST(EffectQueue, RequestsRaisedDuringAnApplicationRunAfterItInOrder) {
  CombatWorld w;
  // The items answer different triggers, so the order in the log comes from the order of the
  // requests and not from where the items lie.
  w.AddItem("A", {0, 3}, {ActionTrigger::onTurnStart});
  w.AddItem("B", {0, 2}, {ActionTrigger::onTurnEnd});
  w.AddItem("C", {0, 1}, {ActionTrigger::onCombatEnd});
  w.AddItem("D", {0, 0}, {ActionTrigger::onCombatStart});
  // Without a wait the whole chain would end inside the first call, and the flag could not be seen
  // up right after it.
  w.flow->waitFrames = 2;
  size_t queuedDuringA = 0;
  w.flow->onApply = [&](const Item2::ActiveEffect& e) {
    const std::string name = e.item->gameObject()->name();
    if (name == "A") {
      w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnEnd, nullptr);
      w.flow->ConsiderAllEffectsPublic(ActionTrigger::onCombatEnd, nullptr);
      // Counted inside the callback: 2 shows that both requests were parked, not resolved on the
      // spot in the middle of A.
      queuedDuringA = w.flow->queuedConsiderations.size();
    }
    // B's own request must wait behind C, which was raised before it.
    if (name == "B") w.flow->ConsiderAllEffectsPublic(ActionTrigger::onCombatStart, nullptr);
  };
  w.engine.Step(1);

  // The queue behind A holds onTurnEnd and onCombatEnd. When B is applied only onCombatEnd is
  // left, and B's onCombatStart joins behind it, which gives A, B, C, D.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  EXPECT_TRUE(w.flow->isCheckingEffects);
  EXPECT_EQ(queuedDuringA, 2u);
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));

  // Applications never overlap: each ends before the next begins.
  EXPECT_EQ(w.flow->log, (std::vector<std::string>{"begin A", "end A", "begin B", "end B",
                                                   "begin C", "end C", "begin D", "end D"}));
  // The flag was up during all four applications, including the three that came out of the queue.
  EXPECT_EQ(w.flow->checkingDuringApply, std::vector<bool>(4, true));
  EXPECT_TRUE(w.flow->queuedConsiderations.empty());
}

TEST(EffectQueue, ARequestWhileResolvingQueuesInsteadOfStartingASecondResolution) {
  CombatWorld w;
  w.AddItem("A", {0, 1}, {ActionTrigger::onTurnStart});
  w.AddItem("B", {0, 0}, {ActionTrigger::onTurnEnd});
  w.flow->waitFrames = 5;
  w.engine.Step(1);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  // One frame of A's five-frame wait passes, so the next request meets a resolution that is still
  // running.
  w.engine.Step(1);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnEnd, nullptr);
  EXPECT_EQ(w.Queued(), std::vector<ActionTrigger>{ActionTrigger::onTurnEnd});
  // A is listed from the moment its application begins; it has not ended here, and B has not
  // begun.
  EXPECT_EQ(w.flow->Applied(), std::vector<std::string>{"A"});
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  EXPECT_EQ(w.flow->log, (std::vector<std::string>{"begin A", "end A", "begin B", "end B"}));
}

TEST(EffectQueue, ResolutionWithoutWaitsEndsInsideTheEntry) {
  CombatWorld w;
  w.AddItem("A", {0, 0}, {ActionTrigger::onTurnStart});
  w.engine.Step(1);
  // With waitFrames left alone nothing suspends the resolution, so the flag is already down when
  // the call returns and no stepping is needed.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  EXPECT_FALSE(w.flow->isCheckingEffects);
  EXPECT_EQ(w.flow->Applied(), std::vector<std::string>{"A"});
}

TEST(EffectQueue, ConstantTrioGoesToTheFrontAndReplacesAWaitingTrio) {
  CombatWorld w;
  w.AddItem("A", {0, 0}, {ActionTrigger::onTurnStart});
  w.flow->waitFrames = 3;
  w.engine.Step(1);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  ASSERT_TRUE(w.flow->isCheckingEffects);
  // These two wait behind the running onTurnStart, which is itself no longer in the queue. They
  // give the trio something to overtake.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, nullptr);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnEnd, nullptr);

  const std::vector<ActionTrigger> expected{ActionTrigger::constantClearWhile,
                                            ActionTrigger::constantEarly, ActionTrigger::constant,
                                            ActionTrigger::onUse, ActionTrigger::onTurnEnd};
  w.flow->CheckConstants();
  EXPECT_EQ(w.Queued(), expected);
  // Still five entries, not eight: the waiting trio gives way to the new one, so repeated calls
  // don't pile up.
  w.flow->CheckConstants();
  EXPECT_EQ(w.Queued(), expected);
}

TEST(EffectQueue, ConstantTrioWithNothingRunningStartsInOrder) {
  CombatWorld w;
  // The triggers are listed in the reverse of the order they resolve in, so the result can't come
  // from the item's own effect list.
  w.AddItem(
      "A", {0, 0},
      {ActionTrigger::constant, ActionTrigger::constantEarly, ActionTrigger::constantClearWhile});
  w.flow->waitFrames = 1;
  // One item answers every request here, so its name would tell nothing; the trigger that fired is
  // noted instead.
  std::vector<ActionTrigger> fired;
  w.flow->onApply = [&](const Item2::ActiveEffect& e) {
    fired.push_back(e.effect->trigger->trigger);
  };
  w.engine.Step(1);
  w.flow->CheckConstants();
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  // constantClearWhile collects nothing; it strips the while-active modifiers instead.
  EXPECT_EQ(fired,
            (std::vector<ActionTrigger>{ActionTrigger::constantEarly, ActionTrigger::constant}));
}

// Every item reacts to onRemove when it is the cause itself ("self"); the board item reacts to
// any cause lying in the grid.
struct CauseWorld : CombatWorld {
  Item2* self = AddItem("Self", {0, 1}, {ActionTrigger::onRemove});
  Item2* board = AddItem("Board", {1, 1});
  // Has no effects of its own, so it shows up in Applied() only if a test gives it a reaction.
  Item2* cause = AddItem("Cause", {0, 0});
  CauseWorld() {
    GiveReaction(board,
                 MakeTotal(MakeTrigger(ActionTrigger::onRemove, {Area::board}, {ItemType::Any})));
    engine.Step(1);
  }
};

TEST(EffectQueue, RequestWithoutACauseMakesEveryItemACause) {
  CauseWorld w;
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onRemove, nullptr);
  // "Self" answers because it counts as its own cause. "Board" answers once, although more than
  // one item in the grid fits as its cause.
  EXPECT_EQ(w.flow->Applied(), (std::vector<std::string>{"Self", "Board"}));
}

TEST(EffectQueue, QueuedRequestWhoseCauseWasDestroyedMatchesNothing) {
  CauseWorld w;
  w.AddItem("Busy", {5, 5}, {ActionTrigger::onTurnStart});
  // The wait keeps the onRemove request queued long enough for its cause to be destroyed before
  // its turn comes.
  w.flow->waitFrames = 2;
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onRemove, w.cause);
  // The request must remember that it was given a cause: a dead reference reads as null, and a
  // null cause would mean every item.
  engine::Destroy(w.cause->gameObject());
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  // Resolved as if it had no cause, "Self" and "Board" would both have answered.
  EXPECT_EQ(w.flow->Applied(), std::vector<std::string>{"Busy"});
}

TEST(EffectQueue, RequestRaisedWithAnAlreadyDestroyedCauseMatchesNothing) {
  CauseWorld w;
  // Taken before the destruction, so the request carries a reference to a dead item and not a
  // plain nullptr.
  engine::Ref<Item2> gone(w.cause);
  engine::Destroy(w.cause->gameObject());
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onRemove, gone);
  EXPECT_TRUE(w.flow->Applied().empty());
  EXPECT_FALSE(w.flow->isCheckingEffects);
}

TEST(EffectQueue, ItemFlaggedDestroyedInTheSequenceStillCausesFromWhereItLay) {
  CauseWorld w;
  GiveReaction(w.cause,
               MakeTotal(MakeTrigger(ActionTrigger::onRemove, {Area::self}, {ItemType::Any})));
  w.AddItem("Breaker", {5, 5}, {ActionTrigger::onTurnStart});
  w.flow->onApply = [&](const Item2::ActiveEffect& e) {
    // Without this guard the answers of "Board" and "Cause" would raise onRemove again, and the
    // resolution would never end.
    if (e.item->gameObject()->name() != "Breaker") return;
    // What destroying an item does: flagged, taken out of the grid, listed for this sequence.
    w.cause->destroyed = true;
    w.cause->itemMovement->inGrid = false;
    w.flow->itemsDestroyedInThisEffectSequence.push_back(w.cause);
    w.flow->ConsiderAllEffectsPublic(ActionTrigger::onRemove, w.cause);
  };
  // There are no waits, so the onRemove request queued by the callback is also resolved before
  // this call returns.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  ASSERT_FALSE(w.flow->isCheckingEffects);
  // Its own effect answers, and the board item finds it in the grid; "Self" is not the cause.
  EXPECT_EQ(w.flow->Applied(), (std::vector<std::string>{"Breaker", "Board", "Cause"}));
  // Matching it as a grid item must not leave it back in the grid afterwards.
  EXPECT_FALSE(w.cause->itemMovement->inGrid);
}

TEST(EffectQueue, ItemsFlaggedDestroyedOrDisabledDoNotReact) {
  CombatWorld w;
  Item2* gone = w.AddItem("Gone", {0, 2}, {ActionTrigger::onTurnStart});
  Item2* off = w.AddItem("Off", {0, 1}, {ActionTrigger::onTurnStart});
  w.AddItem("On", {0, 0}, {ActionTrigger::onTurnStart});
  gone->destroyed = true;
  gone->itemMovement->inGrid = false;
  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  mark->type = Item2::ItemStatusEffect::Type::disabled;
  // Unlike "Gone", this item stays in the grid and is not flagged destroyed; the disabled mark
  // alone keeps it silent.
  off->activeItemStatusEffects.push_back(mark);
  w.engine.Step(1);
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  EXPECT_EQ(w.flow->Applied(), std::vector<std::string>{"On"});

  engine::Ref<Item2> goneRef(gone);
  // Removes the flagged item for good, so the raw pointer must not be used afterwards. "Off" and
  // "On" remain, hence the count of 2.
  w.flow->DoAllSavedDestroys();
  EXPECT_TRUE(goneRef.IsNull());
  EXPECT_EQ(engine::World::FindObjectsOfType<Item2>().size(), 2u);
}

TEST(EffectQueue, DamageToAnEnemyReachesOnlyThatEnemysOwnEffects) {
  CombatWorld w;
  Status* player = w.AddPlayer(10);
  w.AddItem("Charm", {0, 0}, {ActionTrigger::onTakeDamage});
  Enemy* hit = w.AddEnemy("Hit", 1, 10);
  Enemy* other = w.AddEnemy("Other", 2, 10);
  // Both enemies get equal effects, so a difference in armor can only come from whose status the
  // request names.
  for (Enemy* e : {hit, other}) {
    auto effect = std::make_shared<Item2::CombattEffect>();
    effect->trigger = MakeTrigger(ActionTrigger::onTakeDamage, {Area::self}, {ItemType::Any});
    effect->effect = std::make_shared<Item2::Effect>();
    effect->effect->type = Item2::Effect::Type::Block;
    effect->effect->value = 2;
    effect->effect->target = Item2::Effect::Target::enemy;
    e->combattEffects.push_back(effect);
  }
  w.engine.Step(1);

  // The third argument names the statuses that were hit. With only the first enemy in it, that
  // enemy gains 2 armor, and the other enemy and the player's "Charm" stay out.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTakeDamage, nullptr,
                                   std::vector<engine::Ref<Status>>{hit->stats});
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  EXPECT_TRUE(w.flow->Applied().empty());
  EXPECT_EQ(hit->stats->armor, 2);
  EXPECT_EQ(other->stats->armor, 0);

  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onTakeDamage, nullptr,
                                   std::vector<engine::Ref<Status>>{player});
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  EXPECT_EQ(w.flow->Applied(), std::vector<std::string>{"Charm"});
  // Still 2 and not 4: damage to the player doesn't set off the enemy's effect.
  EXPECT_EQ(hit->stats->armor, 2);
}

TEST(EffectQueue, EnemyEffectMatchesTheTypesOfEveryCausingItem) {
  CombatWorld w;
  // Neither item has effects; they serve only as causes, told apart by their types.
  w.AddItem("Sword", {0, 0}, {}, {ItemType::Weapon});
  Item2* shield = w.AddItem("Shield", {1, 0}, {}, {ItemType::Shield});
  Enemy* enemy = w.AddEnemy("Rat", 1, 10);
  auto effect = std::make_shared<Item2::CombattEffect>();
  effect->trigger = MakeTrigger(ActionTrigger::onUse, {Area::self}, {ItemType::Weapon});
  effect->effect = std::make_shared<Item2::Effect>();
  effect->effect->type = Item2::Effect::Type::Block;
  effect->effect->value = 3;
  effect->effect->target = Item2::Effect::Target::enemy;
  enemy->combattEffects.push_back(effect);
  w.engine.Step(1);

  // The shield is the only cause and is no weapon, so the enemy's effect doesn't match and its
  // armor stays 0.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, shield);
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  EXPECT_EQ(enemy->stats->armor, 0);
  // Without a cause every grid item is one, and the sword is a weapon.
  w.flow->ConsiderAllEffectsPublic(ActionTrigger::onUse, nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return !w.flow->isCheckingEffects; }));
  EXPECT_EQ(enemy->stats->armor, 3);
}

TEST(EffectQueue, CombatStatsAddUpPerType) {
  CombatWorld w;
  using Type = GameFlowManager::CombatStat::Type;
  // A type with nothing recorded reads as -1, which keeps it apart from a total of 0.
  EXPECT_EQ(w.flow->GetCombatStat(Type::damageTaken), -1);
  w.flow->AddCombatStat(Type::damageTaken, 3);
  // Placed between the two damage entries to show that 3 + 4 = 7 is summed across an entry of
  // another type.
  w.flow->AddCombatStat(Type::carvingsUsed, 1);
  w.flow->AddCombatStat(Type::damageTaken, 4);
  EXPECT_EQ(w.flow->GetCombatStat(Type::damageTaken), 7);
  EXPECT_EQ(w.flow->GetCombatStat(Type::carvingsUsed), 1);
  // Entries of other types don't bring this one into being.
  EXPECT_EQ(w.flow->GetCombatStat(Type::itemsUsed), -1);
}

}  // namespace
