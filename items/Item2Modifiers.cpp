// Item2: applying modifiers (the instant kinds, attachment, add-modifiers) and ending them when
// their length runs out.
#include <algorithm>
#include <memory>
#include <vector>

#include "backpack/Carving.h"
#include "backpack/EnergyEmitter.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/ManaStone.h"
#include "items/StackableItem.h"
#include "progression/PlayerStatTracking.h"

namespace game {

using engine::Ref;
using EffectType = Item2::Effect::Type;
using Length = Item2::Modifier::Length;
using MarkLength = Item2::ItemStatusEffect::Length;
using ActionTrigger = Item2::Trigger::ActionTrigger;

namespace {

// The kinds that act on a target at once; a modifier holding one of them is never attached.
bool IsInstantKind(EffectType type) {
  // This list must match the cases of ApplyInstantEffect. A kind with a case there but absent here
  // would act at once and also be attached to the target, while a kind listed here without a case
  // there would do neither.
  switch (type) {
    case EffectType::resetUses:
    case EffectType::resetUsesPerCombat:
    case EffectType::resetUsesPerTurn:
    case EffectType::Destroy:
    case EffectType::Activate:
    case EffectType::AddToStack:
    case EffectType::ItemStatusEffect:
    case EffectType::AddCharge:
    case EffectType::AddToMaxMana:
    case EffectType::DiscardCarving:
    case EffectType::BanishCarving:
      return true;
    default:
      return false;
  }
}

// One instant effect decides for the whole modifier. If AddCharge is mixed with a lasting kind,
// the charge is given, but the lasting kind is not attached and ApplyInstantEffect does nothing
// for it.
bool HasInstantKind(const Item2::Modifier& modifier) {
  return std::any_of(modifier.effects.begin(), modifier.effects.end(),
                     [](const auto& e) { return e && IsInstantKind(e->type); });
}

// Whether an item of `itemTypes` is among the wanted `types` (which may hold Any).
bool Wanted(const std::vector<Item2::ItemType>& itemTypes,
            const std::vector<Item2::ItemType>& types) {
  return Contains(types, Item2::ItemType::Any) || Item2::ShareItemTypes(itemTypes, types);
}

// Sets each limit of this type back to its full value; limits of other types keep their count.
void RefillUses(Item2& item, Item2::LimitedUses::Type type) {
  for (const auto& limit : item.usesLimits)
    if (limit && limit->type == type) limit->currentValue = limit->value;
}

// Whether this modifier of this owner has already activated items in the running sequence.
bool AlreadyActivated(const GameFlowManager::AlreadyActivated& list,
                      const std::shared_ptr<Item2::Modifier>& modifier, const Item2& owner) {
  // Without a list there is no record to consult, so nothing counts as already activated.
  if (!list) return false;
  // Both the modifier and its owner must match, because ApplyAddModifier can hand one Modifier
  // object to several items. Each of those owners may activate once in its own right.
  return std::any_of(list->begin(), list->end(), [&](const auto& record) {
    return record && record->modifier == modifier && record->item.Get() == &owner;
  });
}

}  // namespace

// The modifier is taken by value, so the coroutine holds a share of it and `m` stays valid even if
// an effect makes an item drop its own reference.
engine::Routine Item2::ApplyModifier(std::shared_ptr<Modifier> modifier,
                                     GameFlowManager::AlreadyActivated alreadyActivatedItems,
                                     EnemiesHit /*enemiesEffected*/) {
  if (!modifier) co_return;
  const Modifier& m = *modifier;
  std::vector<Ref<Item2>> found;
  std::vector<Ref<GridSquare>> cells;
  FindItemsAndGridsinArea(found, cells, *m.areasToModify, m.areaDistance, nullptr,
                          &*m.typesToModify);
  const bool instant = HasInstantKind(m);
  // A combo modifier reaches only the items flagged as chosen recipients, not everything in its
  // area.
  const bool comboUse = m.trigger && m.trigger->trigger == ActionTrigger::onComboUse;
  bool activated = false;
  for (const Ref<Item2>& ref : found) {
    Item2* target = ref.Get();
    if (!target) continue;
    if (comboUse && !target->isChosenAsComboRecepient) continue;
    if (!Wanted(target->itemType, *m.typesToModify)) continue;
    for (const auto& effect : m.effects) {
      // An earlier effect (a destruction, a nested use) may have ended the target.
      if (!effect || !ref) continue;
      // The call stands before the `||` on purpose: with `activated` first, short-circuiting would
      // skip all later effects once one activation had succeeded.
      activated =
          ApplyInstantEffect(*target, modifier, *effect, alreadyActivatedItems) || activated;
    }
    // Only lasting modifiers are attached, and `ref` is tested again because the effects above may
    // have ended the target. Duplicates are judged by pointer: a non-stackable modifier applied
    // twice is held once, a stackable one twice.
    if (!instant && ref) {
      auto& applied = target->appliedModifiers;
      if (m.stackable || !Contains(applied, modifier)) applied.push_back(modifier);
    }
  }
  // Recorded once, after the loop, so this run's own record does not block its later targets. With
  // three targets and no earlier record, all three are activated; a later run of the same modifier
  // and owner with this list activates none.
  if (activated && alreadyActivatedItems)
    alreadyActivatedItems->push_back(
        std::make_shared<GameFlowManager::Consideration::ConsiderationItems>(modifier, this));
  co_return;
}

// Carries out one effect on one target. It returns true only for an Activate that went ahead,
// which is what ApplyModifier records; every other kind returns false.
bool Item2::ApplyInstantEffect(Item2& target, const std::shared_ptr<Modifier>& modifier,
                               const Effect& effect,
                               const GameFlowManager::AlreadyActivated& alreadyActivatedItems) {
  // Used by AddToStack, AddCharge and AddToMaxMana; the other kinds ignore the effect's value.
  const int whole = engine::RoundToEven(effect.value);
  switch (effect.type) {
    case EffectType::resetUses:
      RefillUses(target, LimitedUses::Type::total);
      break;
    case EffectType::resetUsesPerCombat:
      RefillUses(target, LimitedUses::Type::perCombat);
      // Refilling per-combat uses also lifts `disabled` marks that last for combats, but leaves
      // those counted in turns. The per-turn case does the reverse, and resetUses lifts neither.
      target.RemoveStatusEffect(ItemStatusEffect::Type::disabled, MarkLength::combats);
      break;
    case EffectType::resetUsesPerTurn:
      RefillUses(target, LimitedUses::Type::perTurn);
      target.RemoveStatusEffect(ItemStatusEffect::Type::disabled, MarkLength::turns);
      break;
    case EffectType::Destroy:
      if (PlayerStatTracking* stats = PlayerStatTracking::main())
        stats->AddStat("Items destroyed", 1);
      if (ItemMovement* handle = ItemMovement::Of(target)) handle->DelayDestroy();
      break;
    case EffectType::Activate: {
      // Stops a modifier from activating items again within one running sequence, for instance
      // when the use it caused fires it once more.
      if (AlreadyActivated(alreadyActivatedItems, modifier, *this)) return false;
      // An emitter that this item's costs allow to run sends out a charge first.
      if (auto* emitter = target.gameObject()->GetComponent<EnergyEmitter>())
        if (target.CanBeUsed(false, costs, true)) emitter->CreateEnergy();
      if (GameFlowManager* flow = CombatFlow()) flow->ConsiderItemUseIndirect(&target);
      return true;
    }
    case EffectType::AddToStack:
      if (auto* stack = target.gameObject()->GetComponent<StackableItem>())
        stack->ChangeAmount(whole);
      break;
    case EffectType::ItemStatusEffect:
      // The mark is queued instead of given here. The Effect is copied, but its marks are shared
      // pointers, so the copy still refers to the designer's own records.
      if (GameFlowManager* flow = CombatFlow())
        flow->itemStatusEffectsToApplyAtEndOfQueuedActions.emplace_back(
            modifier->name, &target, std::make_shared<Effect>(effect));
      break;
    case EffectType::AddCharge:
      target.AddCharge(whole);
      break;
    case EffectType::AddToMaxMana:
      // The owner's stone grows, once per target found.
      if (auto* stone = gameObject()->GetComponentInChildren<ManaStone>(true))
        stone->maxPower += whole;
      break;
    case EffectType::DiscardCarving:
      if (Tote* tote = Tote::Find()) tote->DiscardCarving(target.gameObject());
      break;
    case EffectType::BanishCarving:
      if (Tote* tote = Tote::Find()) tote->BanishCarving(target.gameObject());
      break;
    default:
      break;
  }
  return false;
}

// Adds the modifier to each target's own `modifiers`, where RemoveModifiers can later end it.
// Targets share one Modifier object, and there is no duplicate check: two runs leave two entries.
engine::Routine Item2::ApplyAddModifier(std::shared_ptr<AddModifier> addModifier,
                                        GameFlowManager::AlreadyActivated /*alreadyActivatedItems*/,
                                        EnemiesHit /*enemiesEffected*/) {
  if (!addModifier || !addModifier->modifier) co_return;
  std::vector<Ref<Item2>> found;
  std::vector<Ref<GridSquare>> cells;
  FindItemsAndGridsinArea(found, cells, addModifier->areasToModify, AreaDistance::all);
  for (const Ref<Item2>& ref : found)
    if (Item2* target = ref.Get(); target && Wanted(target->itemType, addModifier->typesToModify))
      target->modifiers.push_back(addModifier->modifier);
  co_return;
}

// Ends whatever has one of the given lengths, on costs, modifiers and marks alike. `value` matters
// only to marks counted in turns or combats.
void Item2::RemoveModifiers(const std::vector<Length>& modifierLengths, int value) {
  auto ends = [&](Length length) { return Contains(modifierLengths, length); };
  auto endCostModifiers = [&](CostList& list) {
    std::erase_if(list, [&](const std::shared_ptr<Cost>& cost) {
      if (!cost) return false;
      std::erase_if(cost->costModifiers, [&](const auto& c) { return c && ends(c->length); });
      // A cost entry goes once it has neither modifiers nor a base value, since it then existed
      // only to carry modifiers. An entry with a base of 2 stays after its last modifier ends.
      return cost->costModifiers.empty() && cost->baseValue == kUnset;
    });
  };
  if (Carving* c = carving ? carving.Get() : gameObject()->GetComponent<Carving>())
    endCostModifiers(c->summoningCosts);
  endCostModifiers(costs);
  // The two lists end by different fields: `lengthForThisModifier` says how long an item owns a
  // modifier, `length` how long the modifier stays applied to a target.
  std::erase_if(modifiers, [&](const auto& m) { return m && ends(m->lengthForThisModifier); });
  std::erase_if(appliedModifiers, [&](const auto& m) { return m && ends(m->length); });
  std::erase_if(activeItemStatusEffects, [&](const std::shared_ptr<ItemStatusEffect>& mark) {
    if (!mark) return false;
    const bool counted = (mark->length == MarkLength::turns && ends(Length::forTurn)) ||
                         (mark->length == MarkLength::combats && ends(Length::forCombat));
    // Counted marks run down rather than end at once. With a `value` of -1, a mark at 2 drops to 1
    // and stays, and the next call takes it to 0 and removes it.
    if (counted) {
      mark->num += value;
      return mark->num < 1;
    }
    // Permanent marks match neither test, so they survive even when `modifierLengths` holds
    // permanent.
    return mark->length == MarkLength::whileActive && ends(Length::whileActive);
  });
}

}  // namespace game
