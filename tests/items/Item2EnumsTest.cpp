// Every enumeration of the item model against its fixed member values and content names.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Fields.h"
#include "items/CharacterName.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/Item2.h"
#include "items/Zone.h"

using game::Item2;

namespace {

// One row of an expected table: the C++ member, its name in content and its fixed number. The M
// macro builds rows from a single identifier, so member and name cannot drift apart within a row,
// and ExpectEnumeration then looks each row up by name and by number.
template <class E>
struct Member {
  E member;
  const char* name;
  int value;
};

// The table is the whole enumeration: the content names must hold exactly these members, and
// both the C++ member and the content name must carry the fixed value.
template <class E>
void ExpectEnumeration(std::initializer_list<Member<E>> table) {
  // Fails at compile time, for each enumeration that is passed in, if its underlying type is not
  // four bytes wide.
  static_assert(sizeof(E) == 4, "enumerations are stored as 32-bit integers");
  // The null pointer only carries the type, so that overload resolution picks the info that
  // belongs to E.
  const engine::EnumInfo& info = EnumInfoOf(static_cast<E*>(nullptr));
  // The loop visits table rows only and cannot notice a content name that has no row. The count
  // catches that, so a new member needs a new row.
  EXPECT_EQ(info.members.size(), table.size());
  for (const Member<E>& m : table) {
    EXPECT_EQ(static_cast<int>(m.member), m.value) << m.name;
    // No table uses -1, so a lookup that leaves the variable alone cannot pass the comparison
    // below.
    int value = -1;
    EXPECT_TRUE(info.ValueOf(m.name, value)) << m.name;
    EXPECT_EQ(value, m.value) << m.name;
    // The number is also looked up in reverse. This catches two names sharing a number, where the
    // search by name alone would still succeed.
    const std::string* name = info.NameOf(m.value);
    // The pointer is dereferenced next, so a null has to stop here. ASSERT leaves only this
    // helper: the other rows of the same table are skipped, while later tables in the calling test
    // still run.
    ASSERT_NE(name, nullptr) << m.value;
    EXPECT_EQ(*name, m.name);
  }
}

// The # operator turns the member's identifier into the content name, so the spelling, capitals
// included, is what the lookup must find. The expansion ends at the closing brace so that it can
// stand as one element of a list. The name is short, so it is undefined again after the last
// table.
#define M(Enum, member, value) \
  Member<Enum> { Enum::member, #member, value }

// The numbers run from 0 to 23. The member undefined is 19 and not the last one: four real areas
// follow it, so it cannot serve as an upper bound in a loop or a range check.
TEST(Item2Enumerations, Area) {
  using E = Item2::Area;
  ExpectEnumeration<E>({
      M(E, self, 0),
      M(E, adjacent, 1),
      M(E, diagonal, 2),
      M(E, top, 3),
      M(E, bottom, 4),
      M(E, column, 5),
      M(E, left, 6),
      M(E, right, 7),
      M(E, row, 8),
      M(E, board, 9),
      M(E, comboTarget, 10),
      M(E, oneSpaceOver, 11),
      M(E, connected, 12),
      M(E, rowThenColumn, 13),
      M(E, columnThenRow, 14),
      M(E, rightRotational, 15),
      M(E, bottomRotation, 16),
      M(E, leftRotational, 17),
      M(E, topRotational, 18),
      M(E, undefined, 19),
      M(E, ItemEffectArea, 20),
      M(E, myPlaySpace, 21),
      M(E, toteHand, 22),
      M(E, diagonalLine, 23),
  });
}

// Names repeat between enumerations with other numbers: adjacent is 2 as an AreaDistance but 1 as
// an Area. A bare number therefore means nothing without its type, and each table goes through the
// alias of its own enumeration.
TEST(Item2Enumerations, SmallKinds) {
  using D = Item2::AreaDistance;
  ExpectEnumeration<D>({M(D, all, 0), M(D, closest, 1), M(D, adjacent, 2)});
  using P = Item2::PlayType;
  ExpectEnumeration<P>({M(P, Active, 0), M(P, Combo, 1), M(P, Movable, 2)});
  using R = Item2::Rarity;
  ExpectEnumeration<R>({M(R, Common, 0), M(R, Uncommon, 1), M(R, Rare, 2), M(R, Legendary, 3)});
  using A = Item2::PlayerAnimation;
  ExpectEnumeration<A>({M(A, Attack, 0), M(A, OverheadAttack, 1), M(A, UseItem, 2), M(A, Block, 3),
                        M(A, Hurt, 4), M(A, FireArrow, 5)});
}

// Zero is Any, while a newly constructed item starts as Weapon, which is 3. As with areas,
// undefined lies in the middle, at 28, with seven kinds after it.
TEST(Item2Enumerations, ItemType) {
  using E = Item2::ItemType;
  ExpectEnumeration<E>({
      M(E, Any, 0),        M(E, Grid, 1),       M(E, GridEmpty, 2),   M(E, Weapon, 3),
      M(E, Armor, 4),      M(E, Shield, 5),     M(E, Accessory, 6),   M(E, Bow, 7),
      M(E, Arrow, 8),      M(E, Consumable, 9), M(E, Gold, 10),       M(E, Mana, 11),
      M(E, Key, 12),       M(E, Curse, 13),     M(E, Ingredient, 14), M(E, Wand, 15),
      M(E, Book, 16),      M(E, Cleaver, 17),   M(E, Clothing, 18),   M(E, Helmet, 19),
      M(E, Footwear, 20),  M(E, Fish, 21),      M(E, Relic, 22),      M(E, Glove, 23),
      M(E, Magic, 24),     M(E, Gem, 25),       M(E, ManaStone, 26),  M(E, Structure, 27),
      M(E, undefined, 28), M(E, Ring, 29),      M(E, Rune, 30),       M(E, Sigil, 31),
      M(E, Carving, 32),   M(E, Component, 33), M(E, Potion, 34),     M(E, Core, 35),
  });
}

// Related triggers are not numbered together: onUse is 1, useEarly 18 and useLate 28. Comparing
// triggers by size therefore tells nothing about which of them is earlier.
TEST(Item2Enumerations, ActionTrigger) {
  using E = Item2::Trigger::ActionTrigger;
  ExpectEnumeration<E>({
      M(E, constant, 0),
      M(E, onUse, 1),
      M(E, onCombo, 2),
      M(E, onDestroy, 3),
      M(E, onAdd, 4),
      M(E, onRemove, 5),
      M(E, onTurnStart, 6),
      M(E, onTurnEnd, 7),
      M(E, onCombatStart, 8),
      M(E, onCombatEnd, 9),
      M(E, onKillEnemy, 10),
      M(E, onStart, 11),
      M(E, onRotate, 12),
      M(E, onOutOfUses, 13),
      M(E, onComboSelect, 14),
      M(E, onComboUse, 15),
      M(E, onTakeDamage, 16),
      M(E, constantEarly, 17),
      M(E, useEarly, 18),
      M(E, onKillNonSummonEnemy, 19),
      M(E, onMovePast, 20),
      M(E, onMoveFinish, 21),
      M(E, onMoveCollide, 22),
      M(E, onFullCharge, 23),
      M(E, onMoveCombat, 24),
      M(E, onScratch, 25),
      M(E, onSummonCarving, 26),
      M(E, constantClearWhile, 27),
      M(E, useLate, 28),
      M(E, whenAttacked, 29),
      M(E, onSummonCarvingLate, 30),
      M(E, onSummonCarvingEarly, 31),
      M(E, onDie, 32),
  });
}

// The three xxx names hold the numbers 17, 18 and 33 and are full members here. Leaving out their
// rows would fail the count, and reusing their numbers would fail the lookup.
TEST(Item2Enumerations, EffectKinds) {
  using E = Item2::Effect::Type;
  ExpectEnumeration<E>({
      M(E, Damage, 0),
      M(E, Block, 1),
      M(E, HP, 2),
      M(E, AP, 3),
      M(E, MaxHP, 4),
      M(E, Luck, 5),
      M(E, Poison, 6),
      M(E, Regen, 7),
      M(E, Spikes, 8),
      M(E, Haste, 9),
      M(E, Slow, 10),
      M(E, Rage, 11),
      M(E, Weak, 12),
      M(E, resetUses, 13),
      M(E, resetUsesPerCombat, 14),
      M(E, resetUsesPerTurn, 15),
      M(E, ToughHide, 16),
      M(E, xxxOLD2xxx, 17),
      M(E, xxxOLD3xxx, 18),
      M(E, Destroy, 19),
      M(E, Activate, 20),
      M(E, AddToStack, 21),
      M(E, ModifierMultiplier, 22),
      M(E, Vampire, 23),
      M(E, ItemStatusEffect, 24),
      M(E, Mana, 25),
      M(E, Dodge, 26),
      M(E, AddCharge, 27),
      M(E, ResetCharges, 28),
      M(E, AllStatusEffects, 29),
      M(E, AddDamageToScratch, 30),
      M(E, AddToMaxMana, 31),
      M(E, DrawToteCarvings, 32),
      M(E, xxxOldxxx, 33),
      M(E, DiscardCarving, 34),
      M(E, Burn, 35),
      M(E, BanishCarving, 36),
      M(E, ChangeCostOfReorganize, 37),
  });
  using T = Item2::Effect::Target;
  // Zero is unspecified, which is also what a default effect holds, so an effect without a target
  // can be told from one aimed at the player, which is 1.
  ExpectEnumeration<T>({M(T, unspecified, 0), M(T, player, 1), M(T, enemy, 2), M(T, allEnemies, 3),
                        M(T, everyone, 4), M(T, reactiveEnemy, 5)});
  using Math = Item2::Effect::MathematicalType;
  ExpectEnumeration<Math>({M(Math, summative, 0), M(Math, multiplicative, 1)});
}

// The spelling of the names is not uniform: AddToManaCost starts with a capital and
// canBePlayedOverOtherItems does not. Content has to match each one as it stands here.
TEST(Item2Enumerations, ItemStatusEffect) {
  using E = Item2::ItemStatusEffect::Type;
  ExpectEnumeration<E>({
      M(E, disabled, 0),
      M(E, enflamed, 1),
      M(E, locked, 2),
      M(E, heavy, 3),
      M(E, conductive, 4),
      M(E, buoyant, 5),
      M(E, projectile, 6),
      M(E, AddToManaCost, 7),
      M(E, AddToEnergyCost, 8),
      M(E, canBePlayedOverOtherItems, 9),
      M(E, ductTape, 10),
      M(E, canBeUsedByCR8Directly, 11),
      M(E, runsAutomaticallyOnCoreUse, 12),
      M(E, strengthBasedOnDistance, 13),
      M(E, cannotBeFoundInStores, 14),
      M(E, AddToGoldCost, 15),
      M(E, piercing, 16),
      M(E, cantBeSold, 17),
      M(E, spawnsEvent, 18),
      M(E, allowsItemsInIllusorySpaces, 19),
      M(E, CR8ChargesReverseWhenOffGrid, 20),
  });
  using L = Item2::ItemStatusEffect::Length;
  ExpectEnumeration<L>(
      {M(L, whileActive, 0), M(L, turns, 1), M(L, combats, 2), M(L, permanent, 3)});
}

// Modifier and ItemStatusEffect each have a Length of their own: permanent is 5 in the table below
// but 3 for a status effect. A number cast from one to the other would name a different duration.
TEST(Item2Enumerations, RecordKinds) {
  using U = Item2::LimitedUses::Type;
  ExpectEnumeration<U>({M(U, total, 0), M(U, perCombat, 1), M(U, perTurn, 2)});
  using MT = Item2::MovementEffect::MovementType;
  ExpectEnumeration<MT>({M(MT, global, 0), M(MT, local, 1)});
  using ML = Item2::MovementEffect::MovementLength;
  ExpectEnumeration<ML>({M(ML, oneSpace, 0), M(ML, untilHit, 1), M(ML, random, 2)});
  using L = Item2::Modifier::Length;
  ExpectEnumeration<L>({M(L, whileActive, 0), M(L, forTurn, 1), M(L, forCombat, 2),
                        M(L, untilRotate, 3), M(L, untilUse, 4), M(L, permanent, 5),
                        M(L, whileComboing, 6)});
  using C = Item2::CreateEffect::CreateType;
  ExpectEnumeration<C>(
      {M(C, set, 0), M(C, replace, 1), M(C, inOrder, 2), M(C, trueRandom, 3), M(C, byType, 4)});
  using K = Item2::Cost::Type;
  ExpectEnumeration<K>({M(K, energy, 0), M(K, mana, 1), M(K, gold, 2)});
}

// Kinds of neighbouring owners that the item model lists.
TEST(Item2Enumerations, ZonesCharactersAndMenuOptions) {
  using Z = game::Zone;
  // Here too the capitals differ within one enumeration: EnchantedSwamp beside theBramble.
  ExpectEnumeration<Z>({M(Z, dungeon, 0), M(Z, deepCave, 1), M(Z, magmaCore, 2),
                        M(Z, EnchantedSwamp, 3), M(Z, theBramble, 4)});
  using N = game::CharacterName;
  // Any takes 0, so the playable characters start at 1 and a zero value does not pick one of them.
  ExpectEnumeration<N>(
      {M(N, Any, 0), M(N, Purse, 1), M(N, Satchel, 2), M(N, Tote, 3), M(N, CR8, 4)});
  using B = game::ContextMenuButtonType;
  ExpectEnumeration<B>({M(B, useItem, 0), M(B, viewCard, 1), M(B, useItemMax, 2),
                        M(B, rerollItems, 3), M(B, createRoom, 4), M(B, startBattle, 5),
                        M(B, addCombatReward, 6), M(B, duplicatePotion, 7),
                        M(B, combineConsumables, 8), M(B, flipX, 9), M(B, test, 10),
                        M(B, returnCarving, 11), M(B, sellCarving, 12)});
}

#undef M

}  // namespace
