// Item2: effect totals, the computed effects an item carries out, rebuilt from its base effects,
// the modifiers applied to it and the player's rage, weakness, haste and slowness.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "items/ValueChanger.h"
#include "progression/Player.h"

namespace game {

namespace {

using engine::Ref;
using Effect = Item2::Effect;
using EffectTotal = Item2::EffectTotal;
using EffectPiece = Item2::EffectTotal::EffectPiece;
using EffectType = Item2::Effect::Type;
using Target = Item2::Effect::Target;
using MathType = Item2::Effect::MathematicalType;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using ItemType = Item2::ItemType;

constexpr const char* kBasePiece = "Base";
constexpr const char* kAllMultipliersPiece = "All multipliers";
// Text keys of the player's status effects, shown on the card by their names.
constexpr const char* kRagePiece = "se6";
constexpr const char* kWeakPiece = "se7";
constexpr const char* kHastePiece = "se4";
constexpr const char* kSlowPiece = "se5";
// What the status query answers when the player has no stack of a kind.
constexpr int kNoStack = kUnset;

std::shared_ptr<EffectPiece> MakePiece(const std::string& name, float value, MathType kind) {
  auto piece = std::make_shared<EffectPiece>();
  piece->name = name;
  piece->value = value;
  piece->mathematicalType = kind;
  return piece;
}

bool HasType(const Item2& item, ItemType type) {
  return std::find(item.itemType.begin(), item.itemType.end(), type) != item.itemType.end();
}

// A modifier effect reaches a total aimed at anyone when it names no target of its own.
bool TargetMatches(const Effect& modifierEffect, const Effect& totalEffect) {
  return modifierEffect.target == Target::unspecified ||
         modifierEffect.target == totalEffect.target;
}

// Adds one contribution of `modifierName` to a total's pieces: every piece of that name counts it,
// and a total without one gets exactly one new piece.
void AddToPieces(EffectTotal& total, const std::string& modifierName, float value, MathType kind) {
  bool found = false;
  for (const auto& piece : total.effectPieces) {
    if (!piece || piece->name != modifierName) continue;
    piece->numberOfTimes += 1;
    piece->value += value;
    found = true;
  }
  if (!found) total.effectPieces.push_back(MakePiece(modifierName, value, kind));
}

// Status effects that a modifier without a target puts on whatever the item's damage hits.
bool RidesOnDamage(EffectType type) {
  switch (type) {
    case EffectType::Poison:
    case EffectType::Slow:
    case EffectType::Weak:
    case EffectType::Vampire:
    case EffectType::Burn:
      return true;
    default:
      return false;
  }
}

// When a modifier effect that matches no total of the item makes a total of its own, this is when
// that total fires and whom it aims at by default: lasting kinds fire at turn start on the items
// made for them.
struct NewTotalRule {
  ActionTrigger trigger;
  Target target;
};

NewTotalRule RuleForNewTotal(const Item2& item, EffectType type) {
  auto turnStartIf = [&](ItemType kind) {
    return HasType(item, kind) ? ActionTrigger::onTurnStart : ActionTrigger::onUse;
  };
  switch (type) {
    case EffectType::Damage:
    case EffectType::Vampire:
    case EffectType::Poison:
    case EffectType::Slow:
    case EffectType::Weak:
    case EffectType::Burn:
      return {ActionTrigger::onUse, Target::enemy};
    case EffectType::Block:
    case EffectType::Spikes:
      return {turnStartIf(ItemType::Armor), Target::player};
    case EffectType::AP:
      return {turnStartIf(ItemType::Clothing), Target::player};
    case EffectType::Regen:
      return {turnStartIf(ItemType::Ring), Target::player};
    case EffectType::Haste:
      return {turnStartIf(ItemType::Structure), Target::player};
    case EffectType::Mana:
      return {ActionTrigger::onTurnStart, Target::unspecified};
    default:
      return {ActionTrigger::onUse, Target::player};
  }
}

std::shared_ptr<Item2::Trigger> NewSelfTrigger(ActionTrigger kind) {
  auto trigger = std::make_shared<Item2::Trigger>();
  trigger->trigger = kind;
  trigger->types = {ItemType::Any};
  trigger->areas = {Item2::Area::self};
  trigger->areaDistance = Item2::AreaDistance::all;
  return trigger;
}

// The player's stack of one status-effect kind, or kNoStack.
int PlayerStack(const Status* status, StatusEffect::Type type) {
  return status ? status->GetStatusEffectValue(type) : kNoStack;
}

// Where a record goes: written as a list of words...
class WordWriter {
 public:
  explicit WordWriter(std::vector<uint64_t>& words) : words_(words) { words_.clear(); }
  void Put(uint64_t w) { words_.push_back(w); }

 private:
  std::vector<uint64_t>& words_;
};

// ...or checked, word by word, against a list written before, without being kept.
class WordChecker {
 public:
  explicit WordChecker(const std::vector<uint64_t>& words)
      : at_(words.data()), end_(words.data() + words.size()) {}
  void Put(uint64_t w) {
    if (at_ != end_ && *at_ == w) {
      ++at_;
    } else {
      same_ = false;
      at_ = end_;
    }
  }
  /// Every word matched and none of the written list is left over.
  bool Same() const { return same_ && at_ == end_; }

 private:
  const uint64_t* at_;
  const uint64_t* end_;
  bool same_ = true;
};

// A record of everything one rebuild of an item's totals reads, then of the totals as they
// stand, as plain words. Two equal records mean a rebuild now would make totals equal to the held
// ones. Records are compared by identity where the rebuild shares them into the totals (a base
// trigger, a mark list) and by content where it copies from them.
template <class Sink>
class TotalsRecord {
 public:
  explicit TotalsRecord(Sink& sink) : sink_(sink) {}

  void Inputs(const Item2& item, const Status* status) {
    Count(item.combatEffects.size());
    for (const auto& base : item.combatEffects) {
      Address(base.get());
      if (!base) continue;
      Address(base->trigger.get());
      EffectRecord(base->effect.get());
    }
    Count(item.appliedModifiers.size());
    for (const auto& modifier : item.appliedModifiers) {
      Address(modifier.get());
      if (!modifier) continue;
      Text(modifier->name);
      Count(modifier->effects.size());
      for (const auto& e : *modifier->effects) EffectRecord(e.get());
    }
    Count(item.itemType.size());
    for (ItemType type : item.itemType) Number(static_cast<int64_t>(type));
    // Every badge in order, which settles the stack of each kind the rebuild asks for.
    Address(status);
    if (!status) return;
    size_t badges = 0;
    status->ForEachBadge([&](const StatusEffect& badge) {
      ++badges;
      Number(static_cast<int64_t>(badge.type));
      Number(badge.value);
    });
    Count(badges);
  }

  void Totals(const std::vector<std::shared_ptr<EffectTotal>>& totals) {
    Count(totals.size());
    for (const auto& total : totals) {
      Address(total.get());
      if (!total) continue;
      TriggerRecord(total->trigger.get());
      EffectRecord(total->effect.get());
      Decimal(total->multiplier);
      Count(total->effectPieces.size());
      for (const auto& piece : total->effectPieces) {
        Address(piece.get());
        if (!piece) continue;
        Text(piece->name);
        Decimal(piece->value);
        Number(piece->numberOfTimes);
        Number(static_cast<int64_t>(piece->mathematicalType));
      }
    }
  }

 private:
  void Count(size_t n) { sink_.Put(n); }
  void Number(int64_t v) { sink_.Put(static_cast<uint64_t>(v)); }
  void Decimal(float v) { sink_.Put(std::bit_cast<uint32_t>(v)); }
  void Address(const void* p) { sink_.Put(reinterpret_cast<uintptr_t>(p)); }
  void Text(const std::string& text) {
    Count(text.size());
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
      uint64_t w;
      std::memcpy(&w, text.data() + i, sizeof w);
      sink_.Put(w);
    }
    // The tail is gathered in a register: copying it into a word in memory and reading that back
    // at once stalls the processor, and names are short.
    if (i == text.size()) return;
    uint64_t w = 0;
    for (size_t k = 0; i + k < text.size(); ++k)
      w |= uint64_t{static_cast<unsigned char>(text[i + k])} << (8 * k);
    sink_.Put(w);
  }
  void EffectRecord(const Effect* e) {
    Address(e);
    if (!e) return;
    Number(static_cast<int64_t>(e->type));
    Decimal(e->value);
    Number(static_cast<int64_t>(e->target));
    Number(static_cast<int64_t>(e->mathematicalType));
    Address(&*e->itemStatusEffect);
  }
  void TriggerRecord(const Item2::Trigger* t) {
    Address(t);
    if (!t) return;
    Number(static_cast<int64_t>(t->trigger));
    Number(static_cast<int64_t>(t->areaDistance));
    Count(t->types.size());
    for (ItemType type : t->types) Number(static_cast<int64_t>(type));
    Count(t->areas.size());
    for (Item2::Area area : t->areas) Number(static_cast<int64_t>(area));
  }

  Sink& sink_;
};

}  // namespace

std::shared_ptr<EffectTotal> Item2::GetEffectTotalFromCombatEffect(
    const CombattEffect& combattEffect) {
  auto total = std::make_shared<EffectTotal>();
  total->trigger = combattEffect.trigger;
  // A total always owns its effect, so changing its amount never reaches designer data.
  total->effect =
      combattEffect.effect ? combattEffect.effect->Clone() : std::make_shared<Item2::Effect>();
  total->effectPieces.push_back(MakePiece(kBasePiece, total->effect->value, MathType::summative));
  return total;
}

bool Item2::SearchForExistingEffectTotal(const Effect& effect, const Modifier& modifier) {
  bool matched = false;
  for (const auto& total : effectTotals) {
    if (!total || !total->effect) continue;
    const Effect& mine = *total->effect;
    if (mine.mathematicalType == MathType::multiplicative || mine.type != effect.type ||
        !TargetMatches(effect, mine))
      continue;
    total->effect->value += effect.value;
    AddToPieces(*total, modifier.name, effect.value, MathType::summative);
    matched = true;
  }
  return matched;
}

void Item2::GetEffectTotals() {
  if (!player) player = engine::World::FindObjectOfType<Player>();
  const Status* status = player ? player->stats.Get() : nullptr;
  // Kept when nothing changed: the rebuild runs twice per effect resolution for every item. The
  // scene as it stands is checked against the record of the last rebuild as it is read.
  if (!totalsRecord_.empty()) {
    WordChecker check(totalsRecord_);
    TotalsRecord<WordChecker> now(check);
    now.Inputs(*this, status);
    now.Totals(effectTotals);
    if (check.Same()) return;
  }
  RebuildEffectTotals(status);
  WordWriter write(totalsRecord_);
  TotalsRecord<WordWriter> after(write);
  after.Inputs(*this, status);
  after.Totals(effectTotals);
}

void Item2::RebuildEffectTotals(const Status* status) {
  // 1. One total per base effect.
  effectTotals = {};
  for (const auto& base : combatEffects)
    if (base && base->effect) effectTotals.push_back(GetEffectTotalFromCombatEffect(*base));

  // 2. Summative modifier effects add to matching totals, or make totals of their own.
  for (const auto& modifier : appliedModifiers) {
    if (!modifier) continue;
    for (const auto& e : *modifier->effects) {
      if (!e || e->mathematicalType != MathType::summative) continue;
      if (SearchForExistingEffectTotal(*e, *modifier)) continue;

      if (e->target == Target::unspecified && RidesOnDamage(e->type)) {
        bool hasDamage = false;
        for (const auto& base : combatEffects) {
          if (!base || !base->effect || base->effect->type != EffectType::Damage) continue;
          hasDamage = true;
          // The status goes where this damage goes; a second damage effect with the same target
          // adds to the total made for the first.
          auto candidate = std::make_shared<Effect>();
          candidate->type = e->type;
          candidate->value = e->value;
          candidate->target = base->effect->target;
          candidate->mathematicalType = MathType::summative;
          if (SearchForExistingEffectTotal(*candidate, *modifier)) continue;
          auto total = std::make_shared<EffectTotal>();
          total->trigger = base->trigger;
          total->effect = candidate;
          total->effectPieces.push_back(MakePiece(kBasePiece, 0, MathType::summative));
          total->effectPieces.push_back(MakePiece(modifier->name, e->value, e->mathematicalType));
          effectTotals.push_back(std::move(total));
        }
        if (hasDamage) continue;
      }

      const NewTotalRule rule = RuleForNewTotal(*this, e->type);
      auto total = std::make_shared<EffectTotal>();
      total->trigger = NewSelfTrigger(rule.trigger);
      total->effect = e->Clone();
      if (total->effect->target == Target::unspecified) total->effect->target = rule.target;
      const float base = e->type == EffectType::ModifierMultiplier ? 1.0f : 0.0f;
      total->effectPieces.push_back(MakePiece(kBasePiece, base, MathType::summative));
      total->effectPieces.push_back(MakePiece(modifier->name, e->value, MathType::summative));
      effectTotals.push_back(std::move(total));
    }
  }

  // 3. Every total starts with a multiplier of 1.
  for (const auto& total : effectTotals) {
    total->multiplier = 1.0f;
    total->effectPieces.push_back(MakePiece(kAllMultipliersPiece, 1.0f, MathType::multiplicative));
  }

  // 4. Multiplicative contributions add up into the multiplier (two +0.5 make 2, not 2.25).
  for (const auto& modifier : appliedModifiers) {
    if (!modifier) continue;
    for (const auto& e : *modifier->effects) {
      if (!e || e->mathematicalType == MathType::summative) continue;
      for (const auto& total : effectTotals) {
        if (total->effect->type != e->type || !TargetMatches(*e, *total->effect)) continue;
        total->multiplier += e->value;
        AddToPieces(*total, modifier->name, e->value, MathType::multiplicative);
      }
    }
  }

  // 5. The multiplier, then the player's status: rage and weakness are not multiplied.
  for (const auto& total : effectTotals) {
    Effect& effect = *total->effect;
    effect.value *= total->multiplier;
    const bool summative = effect.mathematicalType == MathType::summative;
    if (effect.type == EffectType::Damage &&
        (effect.target == Target::enemy || effect.target == Target::allEnemies)) {
      if (int rage = PlayerStack(status, StatusEffect::Type::rage); rage != kNoStack) {
        effect.value += static_cast<float>(rage);
        total->effectPieces.push_back(
            MakePiece(kRagePiece, static_cast<float>(rage), MathType::summative));
      }
      if (int weak = PlayerStack(status, StatusEffect::Type::weak); weak != kNoStack) {
        effect.value -= static_cast<float>(weak);
        total->effectPieces.push_back(
            MakePiece(kWeakPiece, -static_cast<float>(weak), MathType::summative));
      }
    }
    if (effect.type == EffectType::Block && effect.target == Target::player && summative) {
      if (int haste = PlayerStack(status, StatusEffect::Type::haste); haste != kNoStack) {
        effect.value += static_cast<float>(haste);
        total->effectPieces.push_back(
            MakePiece(kHastePiece, static_cast<float>(haste), MathType::summative));
      }
      if (int slow = PlayerStack(status, StatusEffect::Type::slow); slow != kNoStack) {
        effect.value -= static_cast<float>(slow);
        total->effectPieces.push_back(
            MakePiece(kSlowPiece, -static_cast<float>(slow), MathType::summative));
      }
    }
    // Damage and block never turn into healing or armour loss; the pieces keep their numbers.
    if ((effect.type == EffectType::Damage || effect.type == EffectType::Block) && summative &&
        effect.value < 0)
      effect.value = 0;
  }

  // 6. The modifier factor: the last ModifierMultiplier total scales what the modifiers added.
  float factor = 1.0f;
  for (const auto& total : effectTotals)
    if (total->effect->type == EffectType::ModifierMultiplier) factor = total->effect->value;
  if (factor == 1.0f) return;
  for (const auto& total : effectTotals) {
    if (total->effect->type == EffectType::ModifierMultiplier || total->effectPieces.empty())
      continue;
    // Single precision, step by step in this order: the card's numbers depend on the rounding of
    // each step (base 5 + 3 at factor 2 reads 10.9).
    const float base = total->effectPieces.front()->value;
    const float added = total->effect->value - base;
    const float scaled = factor * added;
    const float rest = base - 0.1f;
    total->effect->value = scaled + rest;
    for (size_t i = 1; i < total->effectPieces.size(); ++i) total->effectPieces[i]->value *= factor;
  }
}

void Item2::GetAllEffectTotals() {
  std::vector<Ref<Item2>> items;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) items.emplace_back(item);
  // Every value changer has its say before the first total is rebuilt, since one item's changer
  // may count what other items hold. Without one anywhere (a look-up in the type index, disabled
  // and inactive ones counted) no item has one to find.
  if (engine::World::FindObjectOfType<ValueChanger>(true))
    for (const Ref<Item2>& item : items)
      if (item) item->ApplyValueChangers();
  for (const Ref<Item2>& item : items) {
    if (!item) continue;
    item->GetEffectTotals();
    item->SetColor();
  }
}

int Item2::GetEffectValues(Effect::Type type) {
  int sum = 0;
  for (const Ref<Item2>& item : GetAllItemsInGrid()) {
    if (!item) continue;
    for (const auto& total : item->effectTotals)
      if (total && total->effect && total->effect->type == type)
        sum += engine::RoundToEven(total->effect->value);
  }
  return sum;
}

void Item2::GetModifierTotals() { modifierTotals = {}; }

void Item2::ApplyValueChangers() {
  // A value changer may sit on a child of the item's object; it belongs to the item it linked
  // to, so a changer of an item nested below this one is left to that item.
  for (ValueChanger* changer : gameObject()->GetComponentsInChildren<ValueChanger>())
    if (changer->item.Get() == this) changer->ChangeValue();
}

}  // namespace game
