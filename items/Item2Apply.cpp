// Item2: applying combat effects, one effect total carried out on the statuses it aims at, then the
// item's use animation.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/ITalent.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/service/ServiceCore.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

using engine::Ref;
using StatsType = cfg::Game::StatsType;
using EffectType = Item2::Effect::Type;
using Target = Item2::Effect::Target;
using MathematicalType = Item2::Effect::MathematicalType;
using StatusList = std::optional<std::vector<Ref<Status>>>;

namespace {

// The ceiling as a whole number, held within the int range (NaN gives 0), so that absurd designer
// amounts clamp instead of overflowing.
int CeilToInt(float value) {
  if (std::isnan(value)) return 0;
  const double c = std::ceil(static_cast<double>(value));
  if (c >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (c <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(c);
}

// A negated amount, held within the int range (-INT_MIN does not exist).
int Negated(int value) {
  return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value;
}

// The talents lift a base value; without a talent service the base value holds, rounded as the
// service would round it.
int TalentValue(ITalent* talent, StatsType type, float baseValue) {
  return talent ? talent->GetTalentValue(type, baseValue) : engine::RoundToEven(baseValue);
}

void NoteEnemyHit(const Item2::EnemiesHit& enemiesEffected, const Ref<Enemy>& enemy) {
  if (!enemiesEffected || !enemy) return;
  if (std::find(enemiesEffected->begin(), enemiesEffected->end(), enemy) == enemiesEffected->end())
    enemiesEffected->push_back(enemy);
}

bool HitsEnemies(EffectType type) {
  return type == EffectType::Damage || type == EffectType::Vampire;
}

// The living, targetable enemies of the scene, in the engine's enumeration order.
std::vector<Ref<Enemy>> LivingTargetableEnemies() {
  std::vector<Ref<Enemy>> out;
  for (Enemy* enemy : engine::World::FindObjectsOfType<Enemy>())
    if (!enemy->dead && enemy->isTargetable) out.push_back(enemy);
  return out;
}

// The statuses of the event that belong to enemies, in the given order.
std::vector<Ref<Status>> ReactiveEnemyStatuses(const StatusList& effectedStatuses) {
  std::vector<Ref<Status>> out;
  if (!effectedStatuses) return out;
  for (const Ref<Status>& status : *effectedStatuses) {
    if (!status) continue;
    engine::GameObject* owner = status->parent.Get();
    if (owner && owner->GetComponent<Enemy>()) out.push_back(status);
  }
  return out;
}

// What one run reads when it starts.
struct Application {
  Ref<Item2> item;
  EffectType type = EffectType::Damage;
  float value = 0;
  Target target = Target::unspecified;
  MathematicalType math = MathematicalType::summative;
  Ref<Player> player;
  Ref<Status> playerStatus;
  ITalent* talent = nullptr;
};

// An attack of the player's on one status, with the player's talents: the attack bonus only for
// effects aimed at enemies, then a chance at a second blow first.
void Strike(const Application& a, const Ref<Status>& target) {
  const bool atEnemies = a.target == Target::enemy || a.target == Target::allEnemies;
  const int amount = atEnemies
                         ? Negated(TalentValue(a.talent, StatsType::Attack,
                                               static_cast<float>(engine::RoundToEven(a.value))))
                         : Negated(CeilToInt(a.value));
  const int doubleChance = TalentValue(a.talent, StatsType::DoubleDamage, 0);
  if (engine::Random::Range(0, 100) < doubleChance) target->Attack(a.playerStatus, amount, a.item);
  // The first blow may have ended the status (an enemy's death removes its bar).
  if (target) target->Attack(a.playerStatus, amount, a.item);
}

void ApplyToStatus(const Application& a, const Ref<Status>& target) {
  if (!target) return;
  const float v = a.value;
  const MathematicalType m = a.math;
  switch (a.type) {
    case EffectType::Damage:
      Strike(a, target);
      break;
    case EffectType::Block:
      target->ChangeArmor(v, m);
      break;
    case EffectType::HP:
      target->ChangeHealth(TalentValue(a.talent, StatsType::HPRecovery, v), Ref<Item2>());
      break;
    case EffectType::AP:
      if (a.player) a.player->ChangeAP(CeilToInt(v));
      break;
    case EffectType::MaxHP:
      target->SetMaxHP(CeilToInt(v + static_cast<float>(target->maxHealth)));
      break;
    case EffectType::Luck:
      if (Player* p = a.player.Get()) {
        p->uncommonLuck += 2 * v;
        p->rareLuck += v;
        p->legendaryLuck += v / 2;
      }
      break;
    case EffectType::Poison:
      target->AddStatusEffect(StatusEffect::Type::poison, v, m);
      break;
    case EffectType::Regen:
      target->AddStatusEffect(StatusEffect::Type::regen, v, m);
      break;
    case EffectType::Spikes:
      target->AddStatusEffect(StatusEffect::Type::spikes, v, m);
      break;
    case EffectType::Haste:
      target->AddStatusEffect(StatusEffect::Type::haste, v, m);
      break;
    case EffectType::Slow:
      target->AddStatusEffect(StatusEffect::Type::slow, v, m);
      break;
    case EffectType::Rage:
      target->AddStatusEffect(StatusEffect::Type::rage, v, m);
      break;
    case EffectType::Weak:
      target->AddStatusEffect(StatusEffect::Type::weak, v, m);
      break;
    case EffectType::Dodge:
      target->AddStatusEffect(StatusEffect::Type::dodge, v, m);
      break;
    case EffectType::Burn:
      target->AddStatusEffect(StatusEffect::Type::fire, v, m);
      break;
    case EffectType::AllStatusEffects:
      for (int k = 0; k < StatusEffect::kTypeCount && target; ++k)
        target->AddStatusEffect(static_cast<StatusEffect::Type>(k), v, m);
      break;
    case EffectType::Vampire: {
      // Only a projectile passes itself to the status, which lets it slip past spikes.
      const bool projectile =
          a.item && a.item->CheckForStatusEffect(Item2::ItemStatusEffect::Type::projectile);
      target->Vampire(a.playerStatus, Negated(CeilToInt(v)), projectile ? a.item : Ref<Item2>());
      break;
    }
    case EffectType::Mana:
      if (Item2* item = a.item.Get())
        if (GameFlowManager* flow = item->CombatFlow()) flow->FlowPositiveMana(item, CeilToInt(v));
      break;
    case EffectType::DrawToteCarvings:
      if (Tote* tote = Tote::Find()) tote->DrawCarvingsFromUndrawn(CeilToInt(v));
      break;
    // Modifier kinds, kinds read by the totals, the scratch or the run director, retired kinds,
    // and ToughHide, which gives no badge when an item applies it.
    default:
      break;
  }
}

engine::Routine ApplyEffectRoutine(Ref<Item2> self, std::shared_ptr<Item2::EffectTotal> effectTotal,
                                   Item2::EnemiesHit enemiesEffected, StatusList effectedStatuses) {
  if (!self || !effectTotal || !effectTotal->effect) co_return;
  Application a;
  a.item = self;
  a.type = effectTotal->effect->type;
  a.value = effectTotal->effect->value;
  a.target = effectTotal->effect->target;
  a.math = effectTotal->effect->mathematicalType;
  a.player = engine::World::FindObjectOfType<Player>();
  if (a.player) a.playerStatus = a.player->stats;
  engine::ServiceCore* core = engine::ServiceCore::Main();
  a.talent = core ? core->Get<ITalent>() : nullptr;

  std::vector<Ref<Status>> targets;
  switch (a.target) {
    case Target::unspecified:
    case Target::player:
      if (a.playerStatus) targets.push_back(a.playerStatus);
      break;
    case Target::enemy: {
      GameManager* director = self->RunDirector();
      Ref<Enemy> enemy = director ? director->targetedEnemy : Ref<Enemy>();
      // Nothing to aim at: no effect and no animation.
      if (!enemy || enemy->dead || !enemy->isTargetable) co_return;
      if (HitsEnemies(a.type)) NoteEnemyHit(enemiesEffected, enemy);
      if (enemy->stats) targets.push_back(enemy->stats);
      break;
    }
    case Target::allEnemies:
    case Target::everyone:
      for (const Ref<Enemy>& enemy : LivingTargetableEnemies()) {
        if (HitsEnemies(a.type)) NoteEnemyHit(enemiesEffected, enemy);
        if (enemy->stats) targets.push_back(enemy->stats);
      }
      if (a.target == Target::everyone && a.playerStatus) targets.push_back(a.playerStatus);
      break;
    case Target::reactiveEnemy:
      targets = ReactiveEnemyStatuses(effectedStatuses);
      break;
  }

  for (const Ref<Status>& target : targets) ApplyToStatus(a, target);

  // Constant effects are re-applied by every constant check and never animate.
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  if (effectTotal->trigger &&
      effectTotal->trigger->trigger == Item2::Trigger::ActionTrigger::constant)
    co_return;
  if (ItemMovement* handle = ItemMovement::Of(self.Get())) co_await handle->PlayAnimation();
}

}  // namespace

engine::Routine Item2::ApplyEffect(std::shared_ptr<EffectTotal> effectTotal,
                                   EnemiesHit enemiesEffected, StatusList effectedStatuses) {
  return ApplyEffectRoutine(Ref<Item2>(this), std::move(effectTotal), std::move(enemiesEffected),
                            std::move(effectedStatuses));
}

}  // namespace game
