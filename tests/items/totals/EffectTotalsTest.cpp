// Effect totals: how base effects, applied modifiers and the player's status become the totals an
// item carries out, the backpack-wide sums, and the rebuild of every item with its value changers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "items/ValueChanger.h"
#include "tests/support/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using game::Item2;
using game::StatusEffect;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using EffectType = Item2::Effect::Type;
using ItemType = Item2::ItemType;
using MathType = Item2::Effect::MathematicalType;
using Target = Item2::Effect::Target;

// kSum is the default kind of a Mod, so in the tables below only a multiplicative modifier has to
// name its kind.
constexpr MathType kSum = MathType::summative;
constexpr MathType kMul = MathType::multiplicative;

// A base effect as a case writes it. The rows fill the members by position, so reordering them
// here would change or break the rows. A row that stops after the target gets an onUse trigger.
struct Base {
  EffectType type;
  float value;
  Target target;
  ActionTrigger trigger = ActionTrigger::onUse;
};

/// One applied modifier carrying one effect.
struct Mod {
  std::string name;
  EffectType type;
  float value;
  // Left unspecified, the modifier reaches damage totals whatever their target. With a target it
  // has to match the total's own, so one aimed at enemy leaves a total aimed at allEnemies alone.
  // The kind comes after the target, so a multiplicative row must write both.
  Target target = Target::unspecified;
  MathType kind = kSum;
};

// One line of a total's breakdown. Modifiers with the same name collect in one piece: the value is
// their sum and times counts them, so two modifiers "Gem" of 1 give {"Gem", 2, 2}.
struct Piece {
  std::string name;
  float value;
  int times = 1;
};

// What one total must look like after the rebuild. The trigger kind and its origin are checked
// separately, because a trigger of the right kind may still be the wrong object.
struct Expected {
  EffectType type;
  float value;
  Target target;
  ActionTrigger trigger;
  /// The base effect whose trigger record the total shares, or -1 for a trigger of its own.
  int sharesTriggerOf;
  // In the order the total lists them: "Base", the summative modifiers, "All multipliers", the
  // multiplicative modifiers, and last the player's status effects.
  std::vector<Piece> pieces;
};

// One row: the item's types, base effects, modifiers and the player's status go in, and the totals
// must come out in the listed order. Empty lists are fine, and an item without base effects can
// still get totals from its modifiers.
struct Case {
  std::string name;
  std::vector<ItemType> types;
  std::vector<Base> bases;
  std::vector<Mod> mods;
  std::vector<std::pair<StatusEffect::Type, float>> playerStatus;
  std::vector<Expected> totals;
};

// Gives the base effect a trigger object of its own, even where the kinds are equal. That lets
// ExpectTotals tell by pointer which base effect a total took its trigger from.
void AddBase(Item2& item, const Base& b) {
  auto base = std::make_shared<Item2::CombattEffect>();
  base->trigger = std::make_shared<Item2::Trigger>();
  base->trigger->trigger = b.trigger;
  base->effect = std::make_shared<Item2::Effect>();
  base->effect->type = b.type;
  base->effect->value = b.value;
  base->effect->target = b.target;
  item.combatEffects.push_back(base);
}

// Puts the modifier straight among the applied ones, the list the rebuild reads, rather than into
// item.modifiers. Each call makes a new modifier, so two of the same name stay two objects and
// meet only in the piece of the total.
void AddMod(Item2& item, const Mod& m) {
  auto modifier = std::make_shared<Item2::Modifier>();
  modifier->name = m.name;
  auto effect = std::make_shared<Item2::Effect>();
  effect->type = m.type;
  effect->value = m.value;
  effect->target = m.target;
  effect->mathematicalType = m.kind;
  modifier->effects->push_back(effect);
  item.appliedModifiers.push_back(modifier);
}

// Compares the totals by position, so their order is part of what is tested. A failed ASSERT
// leaves only this helper, and the calling test goes on after it.
void ExpectTotals(const Item2& item, const Case& c) {
  // The loop indexes the item's totals by the row's count, so the sizes must agree first.
  ASSERT_EQ(item.effectTotals.size(), c.totals.size()) << c.name;
  for (size_t i = 0; i < c.totals.size(); ++i) {
    const Expected& want = c.totals[i];
    const auto& total = *item.effectTotals[i];
    SCOPED_TRACE(c.name + ", total " + std::to_string(i));
    EXPECT_EQ(total.effect->type, want.type);
    EXPECT_FLOAT_EQ(total.effect->value, want.value);
    EXPECT_EQ(total.effect->target, want.target);
    ASSERT_TRUE(total.trigger);
    EXPECT_EQ(total.trigger->trigger, want.trigger);
    // This compares the shared pointers and not their contents: the total must hold the very
    // trigger record of that base effect. A copy with the same kind would fail.
    if (want.sharesTriggerOf >= 0) {
      EXPECT_EQ(total.trigger,
                item.combatEffects[static_cast<size_t>(want.sharesTriggerOf)]->trigger);
    } else {
      // A trigger made for the total must differ from those of the base effects, and it covers
      // just the item itself (area self, type Any).
      for (const auto& base : item.combatEffects) EXPECT_NE(total.trigger, base->trigger);
      EXPECT_EQ(total.trigger->areas, std::vector<Item2::Area>{Item2::Area::self});
      EXPECT_EQ(total.trigger->types, std::vector<ItemType>{ItemType::Any});
    }
    // The pieces are indexed by the row's count as well, so a total with fewer pieces has to stop
    // here.
    ASSERT_EQ(total.effectPieces.size(), want.pieces.size());
    for (size_t p = 0; p < want.pieces.size(); ++p) {
      EXPECT_EQ(total.effectPieces[p]->name, want.pieces[p].name) << "piece " << p;
      EXPECT_FLOAT_EQ(total.effectPieces[p]->value, want.pieces[p].value) << "piece " << p;
      EXPECT_EQ(total.effectPieces[p]->numberOfTimes, want.pieces[p].times) << "piece " << p;
    }
  }
}

// Short names that keep a row of the tables readable. E is a single enemy and All is allEnemies,
// which the rebuild treats as different targets.
const Target E = Target::enemy;
const Target All = Target::allEnemies;
const Target P = Target::player;
const ActionTrigger Use = ActionTrigger::onUse;
const ActionTrigger TurnStart = ActionTrigger::onTurnStart;
// This piece is present even when no factor applies, and then shows 1. It holds the factor from
// ModifierMultiplier effects only: a multiplicative "Oil" of 0.5 gets a piece of its own behind it
// and leaves this one at 1.
const Piece AllMul{"All multipliers", 1};

// A total is the base value plus the summative modifiers, times one plus the multiplicative ones,
// plus the player's status, and not below zero. With rage 3 and "Oil" 1, damage 4 becomes 4 * (1 +
// 1) + 3 = 11, while damage aimed at everyone gets no rage and stays at 8. Weakness 10 takes 4 to
// -6, which becomes 0. Haste 2 and slowness 1 turn the player's block of 3 into 3 + 2 - 1 = 4, and
// block aimed at an enemy stays at 3.
TEST(EffectTotals, BuildFromBaseEffectsModifiersAndThePlayersStatus) {
  // 10.9 is computed the way the rebuild computes it: every step in single precision.
  const float scaledBy2 = 2.0f * 3.0f + (5.0f - 0.1f);
  // Totals that exist only through modifiers follow those of the base effects. Poison makes one
  // total per damage target and takes the trigger of the first damage effect with that target; a
  // second such effect adds to it, so "Venom" 2 on two of them gives 2 + 2 = 4, counted twice.
  // Block, mana, modifier multipliers and poison without damage get a trigger of their own. A
  // modifier factor of 2 turns the 3 of "Gem" into 6, and 6 + (5 - 0.1) gives 10.9.
  const std::vector<Case> cases = {
      {"single base effect",
       {ItemType::Weapon},
       {{EffectType::Damage, 5, E}},
       {},
       {},
       {{EffectType::Damage, 5, E, Use, 0, {{"Base", 5}, AllMul}}}},
      {"summative without target reaches every damage total, whatever its trigger",
       {ItemType::Weapon},
       {{EffectType::Damage, 5, E}, {EffectType::Damage, 3, All, TurnStart}},
       {{"Whetstone", EffectType::Damage, 2}},
       {},
       {{EffectType::Damage, 7, E, Use, 0, {{"Base", 5}, {"Whetstone", 2}, AllMul}},
        {EffectType::Damage, 5, All, TurnStart, 1, {{"Base", 3}, {"Whetstone", 2}, AllMul}}}},
      {"summative aimed at an enemy skips damage to all enemies",
       {ItemType::Weapon},
       {{EffectType::Damage, 5, E}, {EffectType::Damage, 3, All}},
       {{"Whetstone", EffectType::Damage, 2, E}},
       {},
       {{EffectType::Damage, 7, E, Use, 0, {{"Base", 5}, {"Whetstone", 2}, AllMul}},
        {EffectType::Damage, 3, All, Use, 1, {{"Base", 3}, AllMul}}}},
      {"two modifiers of one name share a piece",
       {ItemType::Weapon},
       {{EffectType::Damage, 4, E}},
       {{"Gem", EffectType::Damage, 1}, {"Gem", EffectType::Damage, 1}},
       {},
       {{EffectType::Damage, 6, E, Use, 0, {{"Base", 4}, {"Gem", 2, 2}, AllMul}}}},
      {"multiplicative contributions add into the multiplier",
       {ItemType::Weapon},
       {{EffectType::Damage, 6, E}},
       {{"Oil", EffectType::Damage, 0.5f, Target::unspecified, kMul}},
       {},
       {{EffectType::Damage, 9, E, Use, 0, {{"Base", 6}, AllMul, {"Oil", 0.5f}}}}},
      {"rage adds after the multiplier",
       {ItemType::Weapon},
       {{EffectType::Damage, 4, E}, {EffectType::Damage, 4, Target::everyone}},
       {{"Oil", EffectType::Damage, 1, Target::unspecified, kMul}},
       {{StatusEffect::Type::rage, 3}},
       {{EffectType::Damage, 11, E, Use, 0, {{"Base", 4}, AllMul, {"Oil", 1}, {"se6", 3}}},
        {EffectType::Damage, 8, Target::everyone, Use, 1, {{"Base", 4}, AllMul, {"Oil", 1}}}}},
      {"weakness takes damage to zero, the piece keeps its number",
       {ItemType::Weapon},
       {{EffectType::Damage, 4, E}},
       {},
       {{StatusEffect::Type::weak, 10}},
       {{EffectType::Damage, 0, E, Use, 0, {{"Base", 4}, AllMul, {"se7", -10}}}}},
      {"haste and slowness change the player's summative block",
       {ItemType::Shield},
       {{EffectType::Block, 3, P}, {EffectType::Block, 3, E}},
       {},
       {{StatusEffect::Type::haste, 2}, {StatusEffect::Type::slow, 1}},
       {{EffectType::Block, 4, P, Use, 0, {{"Base", 3}, AllMul, {"se4", 2}, {"se5", -1}}},
        {EffectType::Block, 3, E, Use, 1, {{"Base", 3}, AllMul}}}},
      {"a negative modifier never makes damage negative",
       {ItemType::Weapon},
       {{EffectType::Damage, 2, E}},
       {{"Rust", EffectType::Damage, -5}},
       {},
       {{EffectType::Damage, 0, E, Use, 0, {{"Base", 2}, {"Rust", -5}, AllMul}}}},
      {"poison rides on each damage target",
       {ItemType::Weapon},
       {{EffectType::Damage, 5, E}, {EffectType::Damage, 2, All, TurnStart}},
       {{"Venom", EffectType::Poison, 2}},
       {},
       {{EffectType::Damage, 5, E, Use, 0, {{"Base", 5}, AllMul}},
        {EffectType::Damage, 2, All, TurnStart, 1, {{"Base", 2}, AllMul}},
        {EffectType::Poison, 2, E, Use, 0, {{"Base", 0}, {"Venom", 2}, AllMul}},
        {EffectType::Poison, 2, All, TurnStart, 1, {{"Base", 0}, {"Venom", 2}, AllMul}}}},
      {"poison on two damage effects with one target makes one total",
       {ItemType::Weapon},
       {{EffectType::Damage, 5, E}, {EffectType::Damage, 2, E, TurnStart}},
       {{"Venom", EffectType::Poison, 2}},
       {},
       {{EffectType::Damage, 5, E, Use, 0, {{"Base", 5}, AllMul}},
        {EffectType::Damage, 2, E, TurnStart, 1, {{"Base", 2}, AllMul}},
        {EffectType::Poison, 4, E, Use, 0, {{"Base", 0}, {"Venom", 4, 2}, AllMul}}}},
      {"poison without damage to ride on aims at an enemy on use",
       {ItemType::Shield},
       {{EffectType::Block, 3, P}},
       {{"Venom", EffectType::Poison, 2}},
       {},
       {{EffectType::Block, 3, P, Use, 0, {{"Base", 3}, AllMul}},
        {EffectType::Poison, 2, E, Use, -1, {{"Base", 0}, {"Venom", 2}, AllMul}}}},
      {"block given to armour fires at turn start on the player",
       {ItemType::Armor},
       {},
       {{"Plating", EffectType::Block, 3}},
       {},
       {{EffectType::Block, 3, P, TurnStart, -1, {{"Base", 0}, {"Plating", 3}, AllMul}}}},
      {"block given to other items fires on use",
       {ItemType::Weapon},
       {},
       {{"Plating", EffectType::Block, 3}},
       {},
       {{EffectType::Block, 3, P, Use, -1, {{"Base", 0}, {"Plating", 3}, AllMul}}}},
      {"mana keeps no target and fires at turn start",
       {ItemType::Gem},
       {},
       {{"Spark", EffectType::Mana, 1}},
       {},
       {{EffectType::Mana,
         1,
         Target::unspecified,
         TurnStart,
         -1,
         {{"Base", 0}, {"Spark", 1}, AllMul}}}},
      {"the modifier factor scales what modifiers added",
       {ItemType::Weapon},
       {{EffectType::Damage, 5, E}},
       {{"Gem", EffectType::Damage, 3}, {"Amp", EffectType::ModifierMultiplier, 2}},
       {},
       {{EffectType::Damage,
         scaledBy2,
         E,
         Use,
         0,
         {{"Base", 5}, {"Gem", 6}, {"All multipliers", 2}}},
        {EffectType::ModifierMultiplier, 2, P, Use, -1, {{"Base", 1}, {"Amp", 2}, AllMul}}}},
      {"two modifier multipliers add up into one total",
       {ItemType::Weapon},
       {},
       {{"Amp", EffectType::ModifierMultiplier, 2}, {"Amp", EffectType::ModifierMultiplier, 2}},
       {},
       {{EffectType::ModifierMultiplier, 4, P, Use, -1, {{"Base", 1}, {"Amp", 4, 2}, AllMul}}}},
  };

  // Each row gets a new world, so the status effects and items of one row can't reach the next.
  for (const Case& c : cases) {
    CombatWorld w;
    game::Status* status = w.AddPlayer(40);
    // The status has to be in place before the rebuild, which reads it for the rage, weakness,
    // haste and slowness parts.
    for (auto [type, value] : c.playerStatus)
      status->AddStatusEffect(type, value, MathType::summative);
    Item2* item = w.AddItem("Item", {0, 0}, {}, c.types);
    // Added in row order, so combatEffects[i] is the row's bases[i] and appliedModifiers[i] its
    // mods[i]. The index in sharesTriggerOf and the checks at the end of the loop depend on that.
    for (const Base& b : c.bases) AddBase(*item, b);
    for (const Mod& m : c.mods) AddMod(*item, m);

    // The rebuild leaves its result in item->effectTotals, and that list is what the checks read.
    item->GetEffectTotals();
    ExpectTotals(*item, c);
    // Totals are rebuilt from scratch: nothing carries over from the last rebuild.
    item->GetEffectTotals();
    // The inputs are the same as before the first call, so the item may hold on to its list.
    // Either way the row must match again, with no modifier counted twice: damage 5 with a
    // "Whetstone" of 2 stays at 7 and doesn't grow to 9.
    ExpectTotals(*item, c);
    // Designer data stays as it was.
    for (size_t i = 0; i < c.bases.size(); ++i) {
      // The rebuild adds modifiers, multipliers and status to a value. If it did so in the base
      // effect itself, the next rebuild would start from the raised number.
      EXPECT_FLOAT_EQ(item->combatEffects[i]->effect->value, c.bases[i].value) << c.name;
      // The totals of the base effects come first and in the same order, so index i fits both
      // lists. The effect must be a separate object, unlike the trigger, which the two share on
      // purpose.
      EXPECT_NE(item->effectTotals[i]->effect, item->combatEffects[i]->effect) << c.name;
    }
    // A modifier keeps its own value too, even where a factor scales what it adds: "Gem" stays at
    // 3 while its piece shows 6.
    for (size_t i = 0; i < c.mods.size(); ++i)
      EXPECT_FLOAT_EQ(item->appliedModifiers[i]->effects[0]->value, c.mods[i].value) << c.name;
  }
}

// The rebuild keeps the totals an item holds while nothing they are made of changed; every change
// of what it reads, and any change made to the totals since, must bring a fresh rebuild.
TEST(EffectTotals, ARebuildKeepsTheTotalsOnlyWhileNothingTheyAreMadeOfChanged) {
  // One edit made between two rebuilds, and what the item must hold after the second. The defaults
  // fit the starting item, so a row names the block trigger or the bonus piece only when its edit
  // changes them.
  struct Change {
    std::string name;
    std::function<void(Item2&, game::Status&)> make;
    // Whether the totals must be the same objects as before. A rebuild that arrives at equal
    // numbers still makes new ones, so this tells a kept list from a rebuilt one.
    bool kept;
    float damage;
    ActionTrigger blockTrigger = Use;
    // The name of the damage total's second piece, right after "Base". Without the modifier "Gem"
    // the piece "All multipliers" moves up into that place.
    std::string bonusPiece = "Gem";
  };
  // Makes a whole new trigger record, so the edit swaps the object the total shares instead of
  // changing it in place.
  auto newTrigger = [](ActionTrigger kind) {
    auto t = std::make_shared<Item2::Trigger>();
    t->trigger = kind;
    return t;
  };
  // The item starts with damage 5 + 2 = 7. Edits of its inputs lead to a new number (base 6 gives
  // 8, modifier 4 gives 9) or to another name or trigger at the same 7. Edits of the totals
  // themselves must be undone: a value set to 100 is 7 again after the rebuild. That is why
  // comparing the inputs alone isn't enough to decide whether the totals can stay.
  const std::vector<Change> changes = {
      {"nothing", [](Item2&, game::Status&) {}, true, 7},
      {"a base value", [](Item2& i, game::Status&) { i.combatEffects[0]->effect->value = 6; },
       false, 8},
      {"a modifier's value",
       [](Item2& i, game::Status&) { i.appliedModifiers[0]->effects[0]->value = 4; }, false, 9},
      {"a modifier's name", [](Item2& i, game::Status&) { i.appliedModifiers[0]->name = "Opal"; },
       false, 7, Use, "Opal"},
      {"a modifier more",
       [](Item2& i, game::Status&) {
         // The name is already in use, so this joins the existing piece: the damage becomes 5 + 2
         // + 1 = 8 and the second piece is still "Gem".
         AddMod(i, {"Gem", EffectType::Damage, 1});
       },
       false, 8},
      {"a modifier less",
       [](Item2& i, game::Status&) { i.appliedModifiers.erase(i.appliedModifiers.begin()); }, false,
       5, Use, "All multipliers"},
      {"the player's rage",
       [](Item2&, game::Status& s) {
         // Nothing on the item changes here, only the player's status: 7 + 3 = 10.
         s.AddStatusEffect(StatusEffect::Type::rage, 3, MathType::summative);
       },
       false, 10},
      {"the item's types", [](Item2& i, game::Status&) { i.itemType = {ItemType::Armor}; }, false,
       7, TurnStart},
      {"a base trigger",
       [&](Item2& i, game::Status&) { i.combatEffects[0]->trigger = newTrigger(TurnStart); }, false,
       7},
      {"a total's value", [](Item2& i, game::Status&) { i.effectTotals[0]->effect->value = 100; },
       false, 7},
      {"a total's piece",
       [](Item2& i, game::Status&) { i.effectTotals[0]->effectPieces[1]->value = 50; }, false, 7},
      {"a total's own trigger",
       [](Item2& i, game::Status&) { i.effectTotals[1]->trigger->trigger = TurnStart; }, false, 7},
      {"the totals list", [](Item2& i, game::Status&) { i.effectTotals.pop_back(); }, false, 7},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    CombatWorld w;
    game::Status* status = w.AddPlayer(40);
    Item2* item = w.AddItem("Item", {0, 0}, {}, {ItemType::Weapon});
    AddBase(*item, {EffectType::Damage, 5, E});
    AddMod(*item, {"Gem", EffectType::Damage, 2});
    // There is no base block for this to join, so it makes a second total with a trigger of its
    // own. The rows that change the item's types, a total's own trigger or the length of the list
    // rely on that total.
    AddMod(*item, {"Plate", EffectType::Block, 2});
    item->GetEffectTotals();
    // This copies the pointers and not the totals. It also keeps the old totals alive, so a new
    // one can't land on an old address and pass for a kept one.
    const auto before = item->effectTotals;

    c.make(*item, *status);
    item->GetEffectTotals();
    // Checked before the indexing below. The row that removes a total from the list has to get it
    // back here.
    ASSERT_EQ(item->effectTotals.size(), 2u);
    // Compares the lists pointer by pointer. The rows that edit a total change the object both
    // lists hold, so a comparison of contents would not notice that the edited total was still
    // there.
    EXPECT_EQ(item->effectTotals == before, c.kept);
    const Item2::EffectTotal& damage = *item->effectTotals[0];
    EXPECT_FLOAT_EQ(damage.effect->value, c.damage);
    // Read from the item after the edit, so a replaced base trigger must have reached the total as
    // well.
    EXPECT_EQ(damage.trigger, item->combatEffects[0]->trigger);
    EXPECT_EQ(damage.effectPieces[1]->name, c.bonusPiece);
    EXPECT_EQ(item->effectTotals[1]->effect->type, EffectType::Block);
    EXPECT_EQ(item->effectTotals[1]->trigger->trigger, c.blockTrigger);
  }
}

// Two multiplicative modifiers of 0.5 give 1 + 0.5 + 0.5 = 2, so damage 4 becomes 8. The block
// total on the same item keeps a multiplier of 1, because neither modifier is for block.
TEST(EffectTotals, MultiplierIsOnePlusTheMultiplicativeSum) {
  CombatWorld w;
  Item2* item = w.AddItem("Axe", {0, 0});
  AddBase(*item, {EffectType::Damage, 4, E});
  AddBase(*item, {EffectType::Block, 2, P});
  AddMod(*item, {"Oil", EffectType::Damage, 0.5f, Target::unspecified, kMul});
  // This one names its target and "Oil" doesn't. Both match the damage aimed at an enemy, so both
  // count.
  AddMod(*item, {"Tar", EffectType::Damage, 0.5f, E, kMul});
  item->GetEffectTotals();
  ASSERT_EQ(item->effectTotals.size(), 2u);
  EXPECT_FLOAT_EQ(item->effectTotals[0]->multiplier, 2.0f);  // not 1.5 * 1.5
  EXPECT_FLOAT_EQ(item->effectTotals[0]->effect->value, 8.0f);
  EXPECT_FLOAT_EQ(item->effectTotals[1]->multiplier, 1.0f);
  EXPECT_FLOAT_EQ(item->effectTotals[1]->effect->value, 2.0f);
}

// The call is more than a question: when a total matches, it also adds the effect to that total,
// under the modifier's name. Two calls with 2 raise the damage from 4 to 8.
TEST(EffectTotals, SearchForExistingTotalReportsWhetherOneMatched) {
  CombatWorld w;
  Item2* item = w.AddItem("Bow", {0, 0});
  AddBase(*item, {EffectType::Damage, 4, E});
  item->GetEffectTotals();
  Item2::Modifier modifier;
  modifier.name = "Quiver";
  Item2::Effect block;
  block.type = EffectType::Block;
  block.value = 2;
  // The item has only a damage total, so a block effect finds nothing to join and the answer is
  // false.
  EXPECT_FALSE(item->SearchForExistingEffectTotal(block, modifier));
  // Only the value is set; with its type and target left at their defaults, the effect matches the
  // damage total.
  Item2::Effect damage;
  damage.value = 2;
  EXPECT_TRUE(item->SearchForExistingEffectTotal(damage, modifier));
  EXPECT_TRUE(item->SearchForExistingEffectTotal(damage, modifier));
  const auto& total = *item->effectTotals[0];
  EXPECT_FLOAT_EQ(total.effect->value, 8.0f);
  ASSERT_EQ(total.effectPieces.size(), 3u);
  // The rebuild has already listed "Base" and "All multipliers", so a contribution added
  // afterwards goes to the end instead of in front of the multipliers. The second call finds this
  // piece by its name and raises it to 4, counted twice.
  EXPECT_EQ(total.effectPieces[2]->name, "Quiver");
  EXPECT_FLOAT_EQ(total.effectPieces[2]->value, 4.0f);
  EXPECT_EQ(total.effectPieces[2]->numberOfTimes, 2);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, so the sum is 6. Rounding halves
// up would give 3 + 4 = 7.
TEST(EffectTotals, EffectValuesSumTheGridRoundingHalvesToEven) {
  CombatWorld w;
  // The totals are put on the items by hand and no rebuild runs, so the sums depend on nothing but
  // these values.
  auto damage = [](float value) {
    auto total = combat_test::MakeTotal(std::make_shared<Item2::Trigger>(), value);
    return total;
  };
  Item2* a = w.AddItem("A", {0, 0});
  a->effectTotals = {damage(2.5f)};
  Item2* b = w.AddItem("B", {1, 0});
  b->effectTotals = {damage(3.5f)};
  // Starts as a damage total and gets another type, so item B holds two kinds and the sum has to
  // pick by type.
  auto block = damage(7);
  block->effect->type = EffectType::Block;
  b->effectTotals.push_back(block);
  // The last argument keeps this item out of the grid. If it were counted, its 100 would show in
  // the damage sum at once.
  Item2* outside = w.AddItem("Outside", {5, 5}, {}, {ItemType::Weapon}, false);
  outside->effectTotals = {damage(100)};

  EXPECT_EQ(Item2::GetEffectValues(EffectType::Damage), 6);  // 2 + 4
  EXPECT_EQ(Item2::GetEffectValues(EffectType::Block), 7);
  // A type that no total has sums to zero.
  EXPECT_EQ(Item2::GetEffectValues(EffectType::Poison), 0);
}

// GetModifierTotals drops what the list held, here one entry put in by hand. The effect totals
// built just before must survive the call.
TEST(EffectTotals, ModifierTotalsResetToAnEmptyList) {
  CombatWorld w;
  Item2* item = w.AddItem("Ring", {0, 0});
  item->modifierTotals.push_back(std::make_shared<Item2::ModifierTotal>());
  AddBase(*item, {EffectType::Damage, 1, E});
  item->GetEffectTotals();
  item->GetModifierTotals();
  EXPECT_TRUE(item->modifierTotals.empty());
  EXPECT_EQ(item->effectTotals.size(), 1u);
}

// One item's value changer rewrites a modifier that another item carries: the rebuild must let
// every changer run before any item rebuilds, whatever order it visits the items in.
TEST(EffectTotals, AllTotalsRunEveryValueChangerBeforeTheFirstRebuild) {
  CombatWorld w;
  // The value changer below reads the player's block, so this 7 is the number that must arrive in
  // the modifier.
  w.AddPlayer(40)->armor = 7;
  Item2* receiver = w.AddItem("Receiver", {0, 0});  // visited first
  AddBase(*receiver, {EffectType::Damage, 1, E});
  auto energy = std::make_shared<Item2::Cost>();
  energy->baseValue = 1;  // usable now, so the re-tint makes it white
  receiver->costs.push_back(energy);
  auto* sprite = receiver->gameObject()->AddComponent<engine::SpriteRenderer>();
  // Starts dark, so white at the end proves that the tint was written after the rebuild.
  sprite->color = {0.2f, 0.2f, 0.2f, 1};

  Item2* giver = w.AddItem("Giver", {1, 0});
  auto modifier = std::make_shared<Item2::Modifier>();
  modifier->name = "Armour sense";
  auto placeholder = std::make_shared<Item2::Effect>();
  // The changer finds its effect by this number: it must equal valueToReplace below when the
  // changer links.
  placeholder->value = -999;
  modifier->effects->push_back(placeholder);
  giver->modifiers.push_back(modifier);
  auto* changer = giver->gameObject()->AddComponent<game::ValueChanger>();
  changer->replaceWithValue = game::ValueChanger::ReplaceWithValue::block;
  changer->valueToReplace = -999;
  changer->multiplier = 1;
  w.engine.Step(1);  // the changer links its effect
  ASSERT_EQ(changer->storedEffect, placeholder);
  // The receiver gets the same modifier object, so whatever the changer writes into the effect is
  // visible here too. This comes after the link, which the changer makes through its own item's
  // modifiers.
  receiver->appliedModifiers.push_back(modifier);

  // The changer writes 7 * 1 = 7, and the receiver then adds it to its base of 1 for a total of 8.
  // Had the receiver been rebuilt first, it would have added -999 and ended at zero.
  Item2::GetAllEffectTotals();

  EXPECT_FLOAT_EQ(placeholder->value, 7.0f);
  ASSERT_EQ(receiver->effectTotals.size(), 1u);
  EXPECT_FLOAT_EQ(receiver->effectTotals[0]->effect->value, 8.0f);
  // Every item is re-tinted after its rebuild.
  EXPECT_EQ(sprite->color, engine::Color::White());
}

// The player's block of 3 times each changer's multiplier gives 6 and 9. The multipliers 2, 3 and
// 5 all differ, so a wrong value tells which changer wrote it.
TEST(EffectTotals, ApplyValueChangersChangesOnlyTheItemsOwnChangers) {
  CombatWorld w;
  w.AddPlayer(40)->armor = 3;
  Item2* item = w.AddItem("Shield", {0, 0});
  auto modifier = std::make_shared<Item2::Modifier>();
  auto first = std::make_shared<Item2::Effect>();
  first->value = -999;
  // A second placeholder number, so that each of the two changers links to its own effect.
  auto second = std::make_shared<Item2::Effect>();
  second->value = -998;
  modifier->effects->push_back(first);
  item->modifiers.push_back(modifier);
  auto other = std::make_shared<Item2::Modifier>();
  other->effects->push_back(second);
  item->modifiers.push_back(other);
  // Leaves replaceWithValue at its default, which reads the player's block as the expected values
  // show.
  auto addChanger = [](engine::GameObject* g, float placeholder, float multiplier) {
    auto* c = g->AddComponent<game::ValueChanger>();
    c->valueToReplace = placeholder;
    c->multiplier = multiplier;
    return c;
  };
  addChanger(item->gameObject(), -999, 2);
  // A changer on a child object belongs to the item above it.
  addChanger(engine::GameObject::Create("Gem", item->transform()), -998, 3);

  // Uses the same placeholder as the first effect, with a changer of its own. If that changer ran
  // as well, the value would be 3 * 5 = 15.
  Item2* neighbour = w.AddItem("Neighbour", {1, 0});
  auto theirs = std::make_shared<Item2::Modifier>();
  auto untouched = std::make_shared<Item2::Effect>();
  untouched->value = -999;
  theirs->effects->push_back(untouched);
  neighbour->modifiers.push_back(theirs);
  addChanger(neighbour->gameObject(), -999, 5);
  // All three changers must exist before this step, because they link to their effects during it.
  // The step doesn't replace the values yet: the neighbour's effect still holds -999 afterwards.
  w.engine.Step(1);

  item->ApplyValueChangers();
  EXPECT_FLOAT_EQ(first->value, 6.0f);
  EXPECT_FLOAT_EQ(second->value, 9.0f);
  EXPECT_FLOAT_EQ(untouched->value, -999.0f);
}

}  // namespace
