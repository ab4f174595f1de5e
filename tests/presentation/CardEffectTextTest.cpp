// Card lines of effect totals: which sentence each effect gets, the number put into it (as combat
// will apply it, with the talent bonus) and the breakdown of the pieces below it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ITalent.h"
#include "engine/core/Numbers.h"
#include "tests/presentation/CardFixture.h"

using game::Card;
using ET = game::Item2Types::Effect::Type;
using Tg = game::Item2Types::Effect::Target;
using M = game::Item2Types::Effect::MathematicalType;
using Stats = game::cfg::Game::StatsType;

namespace {

// Adds a fixed bonus per stat kind and rounds half to even, as the talent service does.
class FixedTalent : public game::ITalent {
 public:
  std::map<Stats, float> bonus;
  int GetTalentValue(Stats kind, float base) override {
    return engine::RoundToEven(base + bonus[kind]);
  }
};

using Piece = game::Item2Types::EffectTotal::EffectPiece;

game::Item2Types::EffectTotal Total(ET type, Tg target, M math, float value,
                                    std::vector<Piece> pieces = {}, float multiplier = 1) {
  game::Item2Types::EffectTotal t;
  t.effect = std::make_shared<game::Item2Types::Effect>();
  t.effect->type = type;
  t.effect->target = target;
  t.effect->mathematicalType = math;
  t.effect->value = value;
  for (Piece& p : pieces) t.effectPieces.push_back(std::make_shared<Piece>(p));
  t.multiplier = multiplier;
  return t;
}

struct EffectCase {
  ET type;
  Tg target;
  M math;
  float value;
  std::string line;  // with every sentence "<key> /x"
};

struct EffectWorld : cardtest::CardWorld {
  FixedTalent* talent = core.Bind<game::ITalent>(std::make_unique<FixedTalent>());
  EffectWorld() {
    for (int i = 1; i <= 130; ++i)
      for (const char* suffix : {"", "b", "c", "d", "e"}) {
        const std::string key = "e" + std::to_string(i) + suffix;
        texts->texts[key] = key + " /x";
      }
  }
};

TEST(CardEffectText, SentenceAndNumberByKindTargetMathAndSign) {
  const M S = M::summative, X = M::multiplicative;
  const std::vector<EffectCase> cases = {
      // Damage to enemies and healing of the player: what combat applies, rounded half to even.
      {ET::Damage, Tg::enemy, S, 4.5f, "e1 4(+0)"},
      {ET::Damage, Tg::allEnemies, S, 5.5f, "e3 6(+0)"},
      {ET::Damage, Tg::player, S, 4.5f, "e2 5"},
      {ET::HP, Tg::player, S, 2.5f, "e14 2+(0)"},
      {ET::HP, Tg::player, S, 0.f, ""},
      {ET::HP, Tg::player, S, -1.5f, "e17 -2+(0)"},
      {ET::HP, Tg::enemy, S, 0.f, "e15 0"},
      {ET::Vampire, Tg::player, S, 3.f, ""},
      {ET::Block, Tg::player, S, 2.5f, "e8 3"},
      {ET::Block, Tg::player, S, -2.5f, "e11 2"},
      {ET::Block, Tg::player, X, 0.125f, "e7 12"},
      {ET::Block, Tg::player, X, -0.5f, "e6 50"},
      {ET::Block, Tg::enemy, X, 0.5f, ""},
      {ET::Block, Tg::allEnemies, S, -1.f, "e13 1"},
      {ET::AP, Tg::unspecified, S, -1.f, "e20d 1"},
      {ET::Luck, Tg::player, S, 3.f, "e23 3"},
      {ET::Luck, Tg::player, S, 3.5f, "e24 4"},
      {ET::AllStatusEffects, Tg::everyone, S, -1.f, "e29e 1"},
      {ET::AllStatusEffects, Tg::enemy, S, 1.f, ""},
      {ET::AllStatusEffects, Tg::allEnemies, X, -0.5f, "e30 50"},
      {ET::Burn, Tg::enemy, X, 2.f, ""},
      {ET::ToughHide, Tg::player, S, 2.f, ""},
      {ET::ChangeCostOfReorganize, Tg::unspecified, S, -2.f, "e130 -2"},
      {ET::ChangeCostOfReorganize, Tg::unspecified, S, 1.2f, "e130 2"},
      // The status kinds: one block of eight per target, sign and mathematical type.
      {ET::Poison, Tg::enemy, S, 2.f, "e39 2"},
      {ET::Poison, Tg::reactiveEnemy, S, 2.f, "e39 2"},
      {ET::Regen, Tg::reactiveEnemy, S, 2.f, ""},
      {ET::Dodge, Tg::allEnemies, X, -0.25f, "e126 25"},
      {ET::Haste, Tg::player, S, -1.f, "e58 1"},
      {ET::Weak, Tg::enemy, X, 0.5f, "e93 50"},
      {ET::Rage, Tg::everyone, S, 1.f, ""},
      {ET::Destroy, Tg::enemy, S, 1.f, ""},
      {ET::ModifierMultiplier, Tg::player, X, 2.f, ""},
  };
  EffectWorld w;
  for (const EffectCase& c : cases)
    EXPECT_EQ(Card::GetEffectTotalDescription(Total(c.type, c.target, c.math, c.value)), c.line)
        << "row " << (&c - cases.data());
}

TEST(CardEffectText, TalentBonusIsComputedAsCombatComputesIt) {
  EffectWorld w;
  w.talent->bonus = {{Stats::Attack, 1}, {Stats::HPRecovery, 1}};
  auto line = [](ET t, Tg g, float v) {
    return Card::GetEffectTotalDescription(Total(t, g, M::summative, v));
  };
  EXPECT_EQ(line(ET::Damage, Tg::enemy, 4), "e1 4(+1)");
  EXPECT_EQ(line(ET::Damage, Tg::enemy, 4.5f), "e1 4(+1)") << "4 + 1 is dealt";
  EXPECT_EQ(line(ET::Damage, Tg::player, 4), "e2 4") << "the talent is only for enemies";
  // 2.5 + 1 heals 4 (half to even), shown as 2 and a bonus of 2.
  EXPECT_EQ(line(ET::HP, Tg::player, 2.5f), "e14 2+(2)");
  EXPECT_EQ(line(ET::HP, Tg::player, 3.2f), "e14 3+(1)");
}

TEST(CardEffectText, BreakdownListsThePiecesThatChangedTheValue) {
  EffectWorld w;
  w.texts->texts.insert(
      {{"efm", "Multipliers"}, {"base", "Base"}, {"sharp", "Sharp"}, {"dull", "Dull"}});
  const Piece base{"Base", 3, 1, M::summative};
  const Piece sharp{"sharp", 1.5f, 3, M::summative};
  const Piece dull{"dull", -1, 1, M::summative};
  const Piece zero{"zero", 0, 1, M::summative};
  const Piece all{"All multipliers", 0.5f, 1, M::multiplicative};
  EXPECT_EQ(Card::GetEffectTotalDescription(Total(ET::Block, Tg::player, M::summative, 6.25f,
                                                  {base, sharp, dull, zero, all}, 1.25f)),
            "e8 7<size=90%><br>  Base: 3<br>  3x Sharp: +1.5<br>  Dull: -1"
            "<br>  <u>Multipliers: 125%</u><br>  Base: 100%</size>");
  // A multiplier of 1 leaves its piece out.
  EXPECT_EQ(Card::GetEffectTotalDescription(
                Total(ET::Block, Tg::player, M::summative, 4, {base, sharp, all}, 1)),
            "e8 4<size=90%><br>  Base: 3<br>  3x Sharp: +1.5</size>");
  // No breakdown: two pieces, a value equal to the first piece's, or luck.
  EXPECT_EQ(Card::GetEffectTotalDescription(
                Total(ET::Block, Tg::player, M::summative, 4.5f, {base, sharp})),
            "e8 5");
  EXPECT_EQ(Card::GetEffectTotalDescription(
                Total(ET::Block, Tg::player, M::summative, 3, {base, sharp, dull})),
            "e8 3");
  EXPECT_EQ(Card::GetEffectTotalDescription(
                Total(ET::Luck, Tg::player, M::summative, 2, {base, sharp, dull})),
            "e23 2");
  // A modifier multiplier has no sentence; its pieces other than the base read as percentages.
  const Piece boost{"sharp", 0.25f, 1, M::summative};
  EXPECT_EQ(Card::GetEffectTotalDescription(
                Total(ET::ModifierMultiplier, Tg::player, M::multiplicative, 1.5f,
                      {Piece{"Base", 1, 1, M::summative}, boost, boost})),
            "<size=90%><br>  Base: 1<br>  Sharp: 25%<br>  Sharp: 25%</size>");
}

}  // namespace
