// A battle fought by tapping template items on the backpack grid: the item model computes each
// item's totals and carries them out, so the damage an enemy takes is what the sword's card
// promised, pieces and rounding included.
#include <gtest/gtest.h>

#include "engine/core/Numbers.h"
#include "engine/data/Instantiate.h"
#include "items/StatusEffect.h"
#include "run/Singleton.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using Effect = Item2::Effect;

std::shared_ptr<Item2::Modifier> DamageModifier(const std::string& name, float value,
                                                Effect::MathematicalType kind) {
  auto modifier = std::make_shared<Item2::Modifier>();
  modifier->name = name;
  modifier->length = Item2::Modifier::Length::permanent;
  auto effect = std::make_shared<Effect>();
  effect->type = Effect::Type::Damage;
  effect->value = value;
  effect->mathematicalType = kind;
  modifier->effects->push_back(effect);
  return modifier;
}

// A 4 x 3 backpack holding the template sword (1 x 2, cells (0, 0) and (0, 1)), shield (2 x 2,
// cells (2..3, 0..1)) and potion (cell (1, 2)), against one template slime.
struct TappedFight : CombatWorld {
  Status* hero = AddPlayer(30);
  game::Player* player = engine::World::FindObjectOfType<game::Player>();
  Item2* sword = nullptr;
  Item2* shield = nullptr;
  Item2* potion = nullptr;
  Enemy* slime = nullptr;

  TappedFight() : CombatWorld(FixtureContent("combat")) {
    engine::GameObject::Create("Settings")->AddComponent<game::Singleton>()->playerAnimations =
        false;
    flow->applyForReal = true;
    flow->rebuildTotals = true;
    AddGrid(4, 3);
    sword = PlaceItem(*LoadTemplate("templates/items/Sword.json"), {0, 0.5f});
    shield = PlaceItem(*LoadTemplate("templates/items/WoodenShield.json"), {2.5f, 0.5f});
    potion = PlaceItem(*LoadTemplate("templates/items/HealingPotion.json"), {1, 2});
    engine::GameObject* g =
        engine::Instantiate(*LoadTemplate("templates/enemies/Slime.json"), engine::Vec3{6, 0, 0});
    slime = g ? g->GetComponent<Enemy>() : nullptr;
  }

  /// What the item's first total promises once rebuilt: its amount rounded half to even.
  int Promised(Item2* item) {
    Item2::GetAllEffectTotals();
    return engine::RoundToEven(item->effectTotals.at(0)->effect->value);
  }

  /// Taps an item and plays until its use and every effect it set off are over.
  void Tap(Item2* item) {
    flow->ConsiderUse(item);
    ASSERT_TRUE(StepUntil(
        [&] { return flow->battlePhase != Phase::playerAction && !flow->isCheckingEffects; }));
  }
};

TEST(TappedBattle, TheDamageDealtIsWhatTheTotalsPromised) {
  TappedFight f;
  ASSERT_TRUE(f.sword && f.shield && f.potion && f.slime);
  // Modifiers other items gave the sword, and the player's rage: 6 base, +2, times 1.3125, +1.
  f.sword->appliedModifiers = {
      DamageModifier("Whetstone", 2, Effect::MathematicalType::summative),
      DamageModifier("Oil", 0.3125f, Effect::MathematicalType::multiplicative)};
  f.engine.Step(1);
  f.flow->StartCombat();
  ASSERT_TRUE(f.StepUntil([&] { return f.flow->battlePhase == Phase::playerTurn; }));
  ASSERT_EQ(f.director->targetedEnemy.Get(), f.slime);
  f.hero->AddStatusEffect(game::StatusEffect::Type::rage, 1, Effect::MathematicalType::summative);

  // The card's pieces, and 11.5 rounded half to even.
  const int promised = f.Promised(f.sword);
  const auto& total = *f.sword->effectTotals.at(0);
  EXPECT_FLOAT_EQ(total.effect->value, 11.5f);
  std::vector<std::pair<std::string, float>> pieces;
  for (const auto& piece : total.effectPieces) pieces.emplace_back(piece->name, piece->value);
  EXPECT_EQ(
      pieces,
      (std::vector<std::pair<std::string, float>>{
          {"Base", 6}, {"Whetstone", 2}, {"All multipliers", 1}, {"Oil", 0.3125f}, {"se6", 1}}));
  EXPECT_EQ(promised, 12);

  // Turn 1: the sword (2 action points) and the shield (1) are tapped; the potion then can't
  // be paid for and does nothing.
  const int before = f.slime->stats->health;
  f.Tap(f.sword);
  EXPECT_EQ(before - f.slime->stats->health, promised);
  EXPECT_EQ(f.player->AP, 1);
  f.Tap(f.shield);
  EXPECT_EQ(f.hero->armor, 4);
  EXPECT_EQ(f.player->AP, 0);
  f.Tap(f.potion);
  EXPECT_EQ(f.potion->usesLimits.at(0)->currentValue, 2);

  // The slime's hit of 3 is blocked; in turn 2 the sword finishes it and the fight ends.
  f.flow->EndTurn();
  ASSERT_TRUE(f.StepUntil([&] { return f.flow->battlePhase == Phase::playerTurn; }, 20));
  EXPECT_EQ(f.hero->health, 30);
  engine::Ref<Enemy> slimeRef(f.slime);
  f.Tap(f.sword);
  EXPECT_TRUE(slimeRef.IsNull() || slimeRef->dead);
  EXPECT_TRUE(f.StepUntil([&] { return f.flow->battlePhase == Phase::outOfBattle; }, 5));
}

}  // namespace
