// The trigger phrase heading a group of card lines: the shipped key table, turning by the item's
// rotation, tidying of the looked-up text, and the load check that refuses overlapping rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataAsset.h"
#include "presentation/TriggerTextTable.h"
#include "tests/presentation/CardFixture.h"

using game::Card;
using A = game::Item2Types::Area;
using T = game::Item2Types::ItemType;
using K = game::Item2Types::Trigger::ActionTrigger;

namespace {

// One trigger with the phrase expected for it. Kind, areas and types go into the trigger, plural
// is passed beside it, and the rotation is applied to the card's parent.
struct TriggerCase {
  K kind;
  std::vector<A> areas;
  std::vector<T> types;
  bool plural;
  std::optional<float> parentRotation;  // none: the card has no parent object
  std::string phrase;
};

TEST(CardTriggerText, PhraseByKindAreasTypesRotationAndPlural) {
  // The text table is empty, so a looked-up key appears as "<key>" with a comma, and an empty
  // phrase means that no row matched. A list holding self gives the self phrase whatever else it
  // holds. The area rightRotational gives t20 at 0 degrees and t23 at 90, while the fixed area
  // right at 90 gives t76. Two types match in either order, but an area listed twice does not
  // count as one. Plural can change the key, as with t53 and t53s, or leave no match at all.
  const std::vector<TriggerCase> cases = {
      {K::onUse, {A::self, A::adjacent}, {T::Any}, false, std::nullopt, "<t1>,"},
      {K::useLate, {A::adjacent, A::self}, {T::Weapon}, false, 0.f, "<t1>,"},
      {K::onDie, {A::self}, {T::Any}, true, std::nullopt, "<t89>,"},
      {K::constant, {A::self}, {T::Any}, false, std::nullopt, ""},
      {K::constant, {A::rightRotational}, {T::GridEmpty}, false, 90.f, "<t23>,"},
      {K::constant, {A::rightRotational}, {T::GridEmpty}, false, 0.f, "<t20>,"},
      {K::constant, {A::right}, {T::GridEmpty}, false, 90.f, "<t76>,"},
      {K::constant, {A::bottom}, {T::GridEmpty}, false, 0.f, ""},
      {K::constant, {A::rightRotational}, {T::GridEmpty}, false, std::nullopt, ""},
      {K::constant, {A::board}, {T::Armor, T::Shield}, true, std::nullopt, "<t26b>,"},
      {K::constant, {A::board}, {T::Shield, T::Armor}, false, std::nullopt, "<t26>,"},
      {K::constant, {A::board}, {T::Armor, T::Shield, T::Weapon}, false, std::nullopt, ""},
      {K::constant, {A::board}, {T::Armor}, false, std::nullopt, "<t70>,"},
      {K::constant, {A::adjacent}, {T::Any}, true, std::nullopt, "<t53>,"},
      {K::constant, {A::adjacent}, {T::Any}, false, std::nullopt, "<t53s>,"},
      {K::constant, {A::adjacent, A::adjacent}, {T::Any}, true, std::nullopt, ""},
      {K::constant,
       {A::diagonal, A::adjacent},
       {T::Armor, T::Shield},
       false,
       std::nullopt,
       "<t66>,"},
      {K::constant, {A::diagonal, A::adjacent}, {T::Armor, T::Shield}, true, std::nullopt, ""},
      {K::constant, {A::adjacent}, {T::Structure}, false, std::nullopt, ""},
      {K::onKillNonSummonEnemy, {A::topRotational}, {T::Arrow}, false, 0.f, "<t42>,"},
      {K::onKillNonSummonEnemy, {A::top}, {T::Arrow}, false, 0.f, ""},
      {K::onSummonCarvingLate, {A::board}, {T::Any}, false, std::nullopt, "<tc2>,"},
      {K::onSummonCarvingLate, {A::board}, {T::Carving}, false, std::nullopt, ""},
      {K::onSummonCarving, {A::board}, {T::Carving}, false, std::nullopt, "<t87>,"},
      {K::onTurnEnd, {A::adjacent}, {T::Any}, false, std::nullopt, ""},
  };
  cardtest::CardWorld w;
  Card* card = w.MakeCard();
  ASSERT_TRUE(card);
  engine::GameObject* item = engine::GameObject::Create("Item");
  for (const TriggerCase& c : cases) {
    // One card serves all rows, so the parent is cleared first; otherwise the rotation of an
    // earlier row would carry over.
    card->parent = nullptr;
    if (c.parentRotation) {
      item->transform()->SetRotation(*c.parentRotation);
      // A parent at 0 degrees is not the same as no parent: without one, rotation-relative areas
      // stay unresolved and match no row.
      card->parent = item;
    }
    game::Item2Types::Trigger t;
    t.trigger = c.kind;
    t.areas = c.areas;
    t.types = c.types;
    // The row number comes from the element's address, which works because the loop takes the
    // cases by reference.
    EXPECT_EQ(card->GetTriggerDescription(t, c.plural), c.phrase) << "row " << (&c - cases.data());
  }
}

TEST(CardTriggerText, TextIsTrimmedAndOnlyAreaRowsGetHighlightColour) {
  cardtest::CardWorld w;
  // The blanks and the tab around these texts must go before the comma is added. The third text
  // consists of blanks only and ends up empty.
  w.texts->texts = {{"t1", "  when [used] "}, {"t53", " next to [items]\t"}, {"t2", "   "}};
  Card* card = w.MakeCard();
  game::Item2Types::Trigger t;
  t.trigger = K::onUse;
  // This phrase comes from the self rows, so its square brackets are left as they are.
  EXPECT_EQ(card->GetTriggerDescription(t, false), "when [used],");
  t.trigger = K::onDestroy;
  EXPECT_EQ(card->GetTriggerDescription(t, false), "") << "a blank text gets no comma";
  t.trigger = K::constant;
  // The area is needed here: a constant trigger gets its phrase from the area rows, and adjacent
  // with plural leads to t53.
  t.areas = {A::adjacent};
  EXPECT_EQ(card->GetTriggerDescription(t, true), "next to <color=#87ffe3>items</color>,");
}

// Against one or two wanted members the list must hold exactly those, in any order. Repeats do not
// help: weapon twice is not weapon and shield, and adjacent twice is not adjacent.
TEST(CardTriggerText, CheckTypesAndAreasAreExactForOneOrTwoMembers) {
  EXPECT_TRUE(Card::CheckTypes({T::Weapon}, T::Weapon));
  EXPECT_FALSE(Card::CheckTypes({T::Weapon, T::Shield}, T::Weapon));
  EXPECT_TRUE(Card::CheckTypes({T::Shield, T::Weapon}, T::Weapon, T::Shield));
  EXPECT_FALSE(Card::CheckTypes({T::Weapon, T::Weapon}, T::Weapon, T::Shield));
  // With three wanted types the rule is looser: the list only has to contain them all, so the
  // extra key does no harm. In the next check bow is absent and the match fails.
  EXPECT_TRUE(
      Card::CheckTypes({T::Bow, T::Shield, T::Weapon, T::Key}, T::Weapon, T::Shield, T::Bow));
  EXPECT_FALSE(Card::CheckTypes({T::Shield, T::Weapon}, T::Weapon, T::Shield, T::Bow));
  EXPECT_FALSE(Card::CheckAreas({}, A::self));
  EXPECT_FALSE(Card::CheckAreas({A::adjacent, A::adjacent}, A::adjacent));
  EXPECT_TRUE(Card::CheckAreas({A::diagonal, A::adjacent}, A::adjacent, A::diagonal));
}

// Makes a row for the area table. Rows of the self table have only kinds and a key, so they are
// written out where they are needed.
nlohmann::json Row(std::vector<std::string> kinds, std::vector<std::string> areas,
                   std::vector<std::string> types, std::string key) {
  return {{"kinds", kinds}, {"areas", areas}, {"types", types}, {"key", key}};
}

// Loads a trigger table from the two row lists and returns the messages, checking on the way that
// an asset comes back exactly when there are none.
std::vector<std::string> LoadErrors(const nlohmann::json& self, const nlohmann::json& areas) {
  std::vector<std::string> errors;
  auto asset = engine::DataAsset::FromJson(
      "cards/fixture.json",
      {{"type", "TriggerTextTable"}, {"fields", {{"self", self}, {"areas", areas}}}}, errors);
  EXPECT_EQ(asset == nullptr, !errors.empty());
  return errors;
}

TEST(CardTriggerText, LoadingRefusesRowsThatCouldMatchOneTrigger) {
  engine::Engine e;
  // An explicit empty array is needed, because a default-built json value would be null and not a
  // list without rows.
  const auto noSelf = nlohmann::json::array();
  // Same kind, the same area set in another order, the same types: one trigger matches both.
  auto errors =
      LoadErrors(noSelf, {Row({"constant"}, {"adjacent", "diagonal"}, {"Any"}, "a"),
                          Row({"onUse", "constant"}, {"diagonal", "adjacent"}, {"Any"}, "b")});
  // The shared kind is constant; that the second row also takes onUse does not keep the two apart.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cards/fixture.json: /fields/areas/1:"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("overlaps row 0"), std::string::npos) << errors[0];
  // Two three-type rows both take a list holding all of their types.
  EXPECT_EQ(LoadErrors(noSelf, {Row({"onUse"}, {"board"}, {"Armor", "Shield", "Bow"}, "a"),
                                Row({"onUse"}, {"board"}, {"Key", "Wand", "Gem"}, "b")})
                .size(),
            1u);
  // Self rows have no areas or types to tell them apart, so one shared kind, here onUse, is enough
  // for a clash.
  EXPECT_EQ(LoadErrors({{{"kinds", {"onUse"}}, {"key", "t1"}},
                        {{"kinds", {"onAdd", "onUse"}}, {"key", "t3"}}},
                       nlohmann::json::array())
                .size(),
            1u);
  // Rows apart by kind, by area set or by types load.
  EXPECT_TRUE(LoadErrors(noSelf, {Row({"constant"}, {"adjacent"}, {"Any"}, "a"),
                                  Row({"onUse"}, {"adjacent"}, {"Any"}, "b"),
                                  Row({"constant"}, {"adjacent", "diagonal"}, {"Any"}, "c"),
                                  Row({"constant"}, {"adjacent"}, {"Gem"}, "d"),
                                  Row({"constant"}, {"adjacent"}, {"Gem", "Key", "Ring"}, "e")})
                  .empty());
}

TEST(CardTriggerText, ShippedTableLoads) {
  engine::Engine e;
  auto table = game::TriggerTextTable::Main();
  ASSERT_TRUE(table);
  // The sizes are pinned so that a row lost from or added to the shipped table is noticed; they
  // must be changed together with the table.
  EXPECT_EQ(table->self.size(), 22u);
  EXPECT_EQ(table->areas.size(), 63u);
}

}  // namespace
