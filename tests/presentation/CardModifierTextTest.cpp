// Card lines of modifiers: the sentence the shipped table picks for every row, the filling of
// "/y" and "/x", description keys driven by value changers, the origin header, and the load check
// that refuses overlapping rows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataAsset.h"
#include "items/ValueChanger.h"
#include "presentation/CardMatch.h"
#include "presentation/ModifierTextTable.h"
#include "tests/presentation/CardFixture.h"

using game::Card;
using game::ModifierTextTable;
using A = game::Item2Types::Area;
using T = game::Item2Types::ItemType;
using ET = game::Item2Types::Effect::Type;
using Tg = game::Item2Types::Effect::Target;
using M = game::Item2Types::Effect::MathematicalType;
using L = game::Item2Types::Modifier::Length;
using K = game::Item2Types::Trigger::ActionTrigger;
using Modifier = game::Item2Types::Modifier;

namespace {

// The first member of E that the condition allows.
template <class E>
E FirstAllowed(const std::vector<E>& list, bool excluding) {
  // Members are tried in the order of the enum's own list, so a given condition yields the same
  // member on each run.
  for (const auto& m : EnumInfoOf(static_cast<E*>(nullptr)).members)
    if (game::cardmatch::Allows(list, excluding, static_cast<E>(m.second)))
      return static_cast<E>(m.second);
  // ADD_FAILURE marks the test as failed without leaving the function, so a value-initialised
  // member is returned to let the caller finish.
  ADD_FAILURE() << "no member allowed";
  return E{};
}

// The rotation-relative area that an unturned item turns into `a`.
A Rotational(A a) {
  // Only the four fixed directions have a rotation-relative twin; other areas pass through
  // unchanged.
  switch (a) {
    case A::right:
      return A::rightRotational;
    case A::bottom:
      return A::bottomRotation;
    case A::left:
      return A::leftRotational;
    case A::top:
      return A::topRotational;
    default:
      return a;
  }
}

// Builds a modifier that satisfies every condition of the row by taking the first allowed member
// for each one. The effect's value is 2 or -2, after the sign the row asks for.
Modifier MeetingRow(const ModifierTextTable::Row& r) {
  Modifier m;
  m.origin = "self";
  auto e = std::make_shared<game::Item2Types::Effect>();
  e->type = r.effect;
  e->target = FirstAllowed(r.targets, false);
  e->mathematicalType = FirstAllowed(r.math, false);
  e->value = r.negative ? -2.f : 2.f;
  // A status effect is added only when the row sets a condition on its type, length or number.
  // Rows without such a condition are therefore tried with an empty status list.
  if (!r.statusTypes.empty() || !r.statusLengths.empty() || !r.statusNums.empty()) {
    auto s = std::make_shared<game::Item2Types::ItemStatusEffect>();
    s->type = FirstAllowed(r.statusTypes, false);
    s->length = FirstAllowed(r.statusLengths, false);
    // Without listed numbers any will do, so 1 is used. A row that refuses its numbers gets the
    // first one plus one: refusing 1 gives 2. Otherwise the first listed number is taken.
    s->num = r.statusNums.empty() ? 1 : r.notStatusNums ? r.statusNums[0] + 1 : r.statusNums[0];
    e->itemStatusEffect->push_back(s);
  }
  m.effects->push_back(e);
  // A rotated row states its areas as they are after turning. The item in this test is not turned,
  // so a row asking for right is met by rightRotational, while a row that is not rotated needs the
  // plain area.
  for (A a : r.areas) m.areasToModify->push_back(r.rotated ? Rotational(a) : a);
  for (T t : r.types) m.typesToModify->push_back(t);
  m.areaDistance = r.distance;
  m.length = FirstAllowed(r.lengths, r.notLengths);
  m.trigger = std::make_shared<game::Item2Types::Trigger>();
  m.trigger->trigger = FirstAllowed(r.triggers, r.notTriggers);
  return m;
}

// Each row's modifier is matched against the whole table, so a row hidden behind another one fails
// here as well as a row that cannot be met. The row count is pinned, so adding or removing rows
// means changing the number.
TEST(CardModifierText, EveryRowOfTheShippedTableIsPickedForAModifierMeetingIt) {
  cardtest::CardWorld w;
  auto table = ModifierTextTable::Main();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->rows.size(), 142u);
  Card* card = w.MakeCard();
  card->parent = engine::GameObject::Create("Item");
  for (const ModifierTextTable::Row& r : table->rows) {
    const Modifier m = MeetingRow(r);
    // Multiplicative values are shown as hundredths: 2 becomes "+200" and -2 becomes "-200". Other
    // values are shown as they are, with their sign.
    const std::string value = m.effects->front()->mathematicalType == M::multiplicative
                                  ? (r.negative ? "-200" : "+200")
                                  : (r.negative ? "-2" : "+2");
    // The text repeats its own key, so the resulting line tells both which row was picked and what
    // filled "/x".
    w.texts->texts[r.key] = r.key + " /x";
    EXPECT_EQ(card->GetModifierDescription(m, true), r.key + " " + value) << "row " << r.key;
  }
}

// Makes a modifier with one effect and leaves its trigger, description key and status effects
// alone; cases that depend on those add them afterwards. The origin "self" keeps the header out of
// the line.
Modifier Simple(std::vector<A> areas, std::vector<T> types, ET type, Tg target, M math, L length,
                float value) {
  Modifier m;
  auto e = std::make_shared<game::Item2Types::Effect>();
  e->type = type;
  e->target = target;
  e->mathematicalType = math;
  e->value = value;
  m.effects->push_back(e);
  *m.areasToModify = areas;
  *m.typesToModify = types;
  m.length = length;
  m.origin = "self";
  return m;
}

TEST(CardModifierText, ValuesConditionsAndRotation) {
  cardtest::CardWorld w;
  // Each text echoes its key, so the expected line names the chosen row. The entry for m48 is then
  // replaced by one that also holds "/y".
  for (const char* k : {"m1", "m5", "m6", "m7", "m56", "m83", "m85", "m85c", "m48"})
    w.texts->texts[k] = std::string(k) + " /x";
  w.texts->texts["m48"] = "m48 /x for /y turns";
  Card* card = w.MakeCard();
  engine::GameObject* item = engine::GameObject::Create("Item");
  card->parent = item;
  auto line = [&](const Modifier& m) { return card->GetModifierDescription(m, false); };
  const std::vector<A> self{A::self};
  const std::vector<T> any{T::Any};
  EXPECT_EQ(line(Simple(self, any, ET::Damage, Tg::enemy, M::summative, L::permanent, 3)), "m1 +3");
  EXPECT_EQ(line(Simple(self, any, ET::Damage, Tg::enemy, M::summative, L::permanent, -3)),
            "m1 -3");
  // 0.125 times 100 is 12.5, and the card shows the whole number 12.
  EXPECT_EQ(line(Simple(self, any, ET::Damage, Tg::enemy, M::multiplicative, L::permanent, 0.125f)),
            "m1 +12");
  // The same damage on the same area moves to another row when target, length or kind of
  // arithmetic changes: m1 for the enemy, m5 for the player, m6 and m7 when the target is
  // unspecified.
  EXPECT_EQ(
      line(Simple(self, any, ET::Damage, Tg::player, M::multiplicative, L::whileActive, 1.5f)),
      "m5 +150");
  // A summative value keeps its fraction, so 0.5 is not shown as a percentage. The next case shows
  // that zero also gets a plus sign.
  EXPECT_EQ(
      line(Simple(self, any, ET::Damage, Tg::unspecified, M::summative, L::whileActive, 0.5f)),
      "m6 +0.5");
  EXPECT_EQ(
      line(Simple(self, any, ET::Damage, Tg::unspecified, M::multiplicative, L::whileActive, 0)),
      "m7 +0");
  // An arrow to the right: only a rotation-relative area turned to the right picks m56.
  Modifier arrow = Simple({A::rightRotational}, {T::Arrow}, ET::Damage, Tg::unspecified,
                          M::multiplicative, L::whileActive, 0.5f);
  // The item is not turned, so rightRotational comes out as right and the row matches. The fixed
  // area right describes the same cell here but does not match, and a modifier without a matching
  // row gives an empty line.
  EXPECT_EQ(line(arrow), "m56 +50");
  *arrow.areasToModify = {A::right};
  EXPECT_EQ(line(arrow), "");
  // Adjacent weapons, multiplicative damage: by length and by the modifier's trigger.
  Modifier adj = Simple({A::adjacent}, {T::Weapon}, ET::Damage, Tg::unspecified, M::multiplicative,
                        L::forCombat, 0.25f);
  // The length alone decides here: forCombat has its own key, and this modifier has been given no
  // trigger yet.
  EXPECT_EQ(line(adj), "m85c +25");
  // With a permanent length the trigger decides between the rows: onComboUse leads to m83 and
  // onUse to m85. Changing the length to forTurn while the trigger stays onUse keeps m85.
  adj.length = L::permanent;
  adj.trigger = std::make_shared<game::Item2Types::Trigger>();
  adj.trigger->trigger = K::onComboUse;
  EXPECT_EQ(line(adj), "m83 +25");
  adj.trigger->trigger = K::onUse;
  EXPECT_EQ(line(adj), "m85 +25");
  adj.length = L::forTurn;
  EXPECT_EQ(line(adj), "m85 +25");
  // "/y" is filled from the first item status effect before "/x".
  Modifier mark =
      Simple(self, any, ET::ItemStatusEffect, Tg::unspecified, M::summative, L::whileActive, 1);
  auto status = std::make_shared<game::Item2Types::ItemStatusEffect>();
  status->type = game::Item2Types::ItemStatusEffect::Type::disabled;
  status->length = game::Item2Types::ItemStatusEffect::Length::turns;
  // This number, and not the effect's value, fills "/y"; the effect's value of 1 goes to "/x".
  status->num = 3;
  mark.effects->front()->itemStatusEffect->push_back(status);
  EXPECT_EQ(line(mark), "m48 +1 for 3 turns");
}

TEST(CardModifierText, DescriptionKeyValueChangerAndOrigin) {
  cardtest::CardWorld w;
  w.texts->texts = {
      {"pct", "[/x%] more"}, {"flat", "/x damage, /y"}, {"amapplied", "From /x"}, {"m1", "m1 /x"}};
  Card* card = w.MakeCard();
  engine::GameObject* item = engine::GameObject::Create("Item");
  card->parent = item;
  Modifier m = Simple({A::self}, {T::Any}, ET::Damage, Tg::enemy, M::summative, L::permanent, 4);
  // The changer sits on a child of the item that is the card's parent, which is where the card
  // gets it from.
  auto* changer =
      engine::GameObject::Create("Changer", item->transform())->AddComponent<game::ValueChanger>();
  // The link is the shared effect object itself. While both point to the same effect, the
  // changer's multiplier takes the place of the effect's value of 4 in "/x".
  changer->storedEffect = m.effects->front();
  changer->multiplier = 0.25f;
  m.descriptionKey = "pct";
  // With "%" right behind "/x" the multiplier 0.25 is written as 25 and without a plus sign. The
  // square brackets turn into the highlight colour. The next text has no "%", so the same
  // multiplier reads "+0.25".
  EXPECT_EQ(card->GetModifierDescription(m, false), "<color=#87ffe3>25%</color> more");
  m.descriptionKey = "flat";
  EXPECT_EQ(card->GetModifierDescription(m, false), "+0.25 damage, /y")
      << "no status effect leaves /y";
  changer->multiplier = -1.5f;
  EXPECT_EQ(card->GetModifierDescription(m, false), "-1.5 damage, /y");
  // Cutting the link brings the effect's own value back, although the changer component is still
  // there with its multiplier of -1.5.
  changer->storedEffect = nullptr;
  EXPECT_EQ(card->GetModifierDescription(m, false), "+4 damage, /y")
      << "without a changer the effect's value fills /x";

  // An empty description key sends the modifier back to the table, where its area, type and effect
  // pick m1.
  m.descriptionKey = "";
  EXPECT_EQ(card->GetModifierDescription(m, true), "m1 +4") << "the item's own modifier";
  m.origin = "Whetstone";
  // The header needs both an origin other than "self" and true as the second argument. Here the
  // origin is foreign but the argument is false, so only the line itself comes back.
  EXPECT_EQ(card->GetModifierDescription(m, false), "m1 +4");
  EXPECT_EQ(card->GetModifierDescription(m, true),
            "<color=#FFAAFF>From Whetstone:</color><br><size=25%><br></size>m1 +4");
}

// Areas, types and effect are the same in each row built here, so only the lengths can keep two
// rows apart.
nlohmann::json Row(std::string key, std::vector<std::string> lengths, bool notLengths) {
  return {{"key", key},         {"areas", {"adjacent"}}, {"types", {"Weapon"}},
          {"effect", "Damage"}, {"lengths", lengths},    {"notLengths", notLengths}};
}

// Loads a table holding just these rows and returns the messages. It also checks that an asset
// comes back exactly when there are no errors, so a refused table can't be used by accident.
std::vector<std::string> LoadErrors(const nlohmann::json& rows) {
  std::vector<std::string> errors;
  auto asset = engine::DataAsset::FromJson(
      "cards/fixture.json", {{"type", "ModifierTextTable"}, {"fields", {{"rows", rows}}}}, errors);
  EXPECT_EQ(asset == nullptr, !errors.empty());
  return errors;
}

TEST(CardModifierText, LoadingRefusesRowsThatCouldMatchOneModifier) {
  engine::Engine e;
  // "Every length but forCombat" and "forTurn" both take a modifier for the turn.
  auto errors = LoadErrors({Row("a", {"forCombat"}, true), Row("b", {"forTurn"}, false)});
  ASSERT_EQ(errors.size(), 1u);
  // The message sits at the later row, index 1, and names the earlier one by index and key.
  EXPECT_NE(errors[0].find("/fields/rows/1: b overlaps row 0 (a)"), std::string::npos) << errors[0];
  // Refusing both forCombat and forTurn leaves those two lengths free, so one row may claim each
  // of them without meeting the first row or each other.
  EXPECT_TRUE(LoadErrors({Row("a", {"forCombat", "forTurn"}, true), Row("b", {"forTurn"}, false),
                          Row("c", {"forCombat"}, false)})
                  .empty());
}

}  // namespace
