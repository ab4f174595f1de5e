// How an enemy leaves a fight: its rewards when it dies, the cowards' flight once no fighter is
// left, and running away without rewards.
#include <gtest/gtest.h>

#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using AttackType = Enemy::Attack::Type;

// Each creation error becomes a non-fatal test failure, so the calling test still runs on with
// whatever Create returned.
std::shared_ptr<engine::Template> Loot() {
  std::vector<std::string> errors;
  auto made = engine::Template::Create("test/Loot.json", {{"name", "Loot"}}, errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return made;
}

game::Player* ThePlayer() { return engine::World::FindObjectOfType<game::Player>(); }

// A Ref turns false once its object is destroyed, while a raw pointer would be left dangling.
// Tests therefore take the Ref before the enemy can go.
bool Gone(const engine::Ref<Enemy>& e) { return !e; }

TEST(EnemyDeath, RewardsAreHandedOutAndExperienceOnlyWhenThereIsSome) {
  for (int xp : {0, 3}) {
    SCOPED_TRACE(xp);
    CombatWorld w;
    w.AddPlayer(20);
    Enemy* e = w.AddEnemy("Rat", 1, 4);
    e->xp = xp;
    e->rewardItems = {Loot()};
    w.AddEnemy("Fighter", 3, 4);
    w.engine.Step(1);
    engine::Ref<Enemy> rat(e);
    // The loss equals the rat's whole health of 4. It counts as dead at once, but its object may
    // go only in a later step, hence the wait.
    e->stats->ChangeHealth(-4, engine::Ref<Item2>());
    EXPECT_TRUE(e->dead);
    ASSERT_TRUE(w.StepUntil([&] { return Gone(rat); }));
    EXPECT_EQ(w.director->rewardItems.size(), 1u);
    EXPECT_EQ(ThePlayer()->experience, xp);
  }
}

TEST(EnemyDeath, KillingTheLastFighterMakesTheCowardsRunAway) {
  CombatWorld w;
  w.AddPlayer(20);
  Enemy* fighter = w.AddEnemy("Fighter", 1, 4, {AttackType::attack}, 2);
  std::vector<Enemy*> cowards;
  for (float x : {3.0f, 5.0f}) {
    Enemy* c = w.AddEnemy("Imp", x, 4, {AttackType::attack}, 2);
    // Set before the first step: being a summon is what gives the enemy the cowardly property
    // asserted below, as the test never adds it itself.
    c->isSummon = true;
    cowards.push_back(c);
  }
  w.engine.Step(2);
  for (Enemy* c : cowards) {
    c->StartRoutine(c->SetIntention());
    ASSERT_TRUE(c->CheckForProperty(Enemy::EnemyProperty::Type::cowardly));
  }
  w.engine.Step(1);
  for (Enemy* c : cowards) EXPECT_FALSE(c->myOverrideIntention);
  engine::Ref<Enemy> dying(fighter);
  fighter->stats->ChangeHealth(-4, engine::Ref<Item2>());
  ASSERT_TRUE(w.StepUntil([&] { return Gone(dying); }));
  // No new choice is requested after the death, so the flight must come from the death itself.
  for (Enemy* c : cowards) {
    ASSERT_TRUE(c->myOverrideIntention);
    EXPECT_EQ(c->myOverrideIntention->attacks[0]->type, AttackType::runAway);
  }
}

TEST(EnemyDeath, RunningAwayGivesNothingAndRemovesTheEnemy) {
  CombatWorld w;
  w.AddPlayer(20);
  Enemy* e = w.AddEnemy("Coward", 1, 4, {AttackType::runAway});
  e->xp = 5;
  e->rewardItems = {Loot()};
  w.engine.Step(1);
  e->StartRoutine(e->SetIntention());
  w.engine.Step(1);
  engine::Ref<Enemy> fleeing(e);
  bool started = false;
  // The enemy and the flag are parameters, not captures: a coroutine keeps copies of its
  // parameters, but captures would live in the temporary lambda, which is gone before the routine
  // resumes.
  w.flow->StartRoutine([](Enemy* who, bool* flag) -> engine::Routine {
    *flag = true;
    co_await who->Turn();
  }(e, &started));
  w.engine.Step(1);
  EXPECT_TRUE(started);
  EXPECT_TRUE(e->dead);
  EXPECT_FALSE(w.flow->IsLivingNonCoward()) << "a fleeing enemy no longer counts";
  ASSERT_TRUE(w.StepUntil([&] { return Gone(fleeing); }));
  EXPECT_TRUE(w.director->rewardItems.empty());
  EXPECT_EQ(ThePlayer()->experience, 0);
}

}  // namespace
