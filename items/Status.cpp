/*
 * Holds a combatant's health, armour and status badges, and shows changes with a bar, sounds and
 * flying numbers. A hit enters through `Attack`, where dodge, spikes and tough hide act on it,
 * goes on to the blockable `ChangeHealth`, where armour absorbs what it can, and ends in the plain
 * `ChangeHealth`, which raises events, records statistics and starts an enemy's death. Turn ticks
 * change the same state from coroutines. An event or tick can destroy the status itself, so code
 * that continues afterwards tests a handle again. Enemies and the player share this path and
 * differ by `OwnedByEnemy`.
 */
#include "items/Status.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/ITalent.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/RequiredReference.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/IVibration.h"
#include "items/Item2.h"
#include "items/Unset.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatTracking.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWeakHitSound{engine::ContentKind::Sound, "weakHit"};
const engine::ContentName kPlayerHitSound{engine::ContentKind::Sound, "playerHit"};
const engine::ContentName kHealSound{engine::ContentKind::Sound, "heal"};
const engine::ContentName kHitShieldSound{engine::ContentKind::Sound, "hitShield"};
const engine::ContentName kAddShieldSound{engine::ContentKind::Sound, "addShield"};
const engine::ContentName kGoodStatusSound{engine::ContentKind::Sound, "statusEffectGood"};
const engine::ContentName kBadStatusSound{engine::ContentKind::Sound, "statusEffectBad"};
const engine::ContentName kSpikeStatusSound{engine::ContentKind::Sound, "statusEffectSpike"};
const engine::ContentName kHurtState{engine::ContentKind::AnimatorState, "Player_Hurt"};
const engine::ContentName kBeginShieldState{engine::ContentKind::AnimatorState, "beginShield"};
const engine::ContentName kEndShieldState{engine::ContentKind::AnimatorState, "endShield"};

// The bar and the badge row a status must be given for a combatant to show and take its changes
// (without a badge row attacks pass it by); --check-content names a status without them.
const engine::RequiredReference kNeedsOwner{"Status", "parent"};
const engine::RequiredReference kNeedsHealthText{"Status", "healthText"};
const engine::RequiredReference kNeedsHealthSlider{"Status", "healthSlider"};
const engine::RequiredReference kNeedsArmorText{"Status", "armorText"};
const engine::RequiredReference kNeedsNumbers{"Status", "damageIndicator"};
const engine::RequiredReference kNeedsBadgeRow{"Status", "statusEffects"};
const engine::RequiredReference kNeedsBadge{"Status", "statusEffectPrefab"};
}  // namespace

using engine::Field;
using engine::FieldVisitor;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using Type = StatusEffect::Type;

namespace {

constexpr int kMaxArmor = 999;
constexpr float kBarHeight = 2.5f;
// Seconds a turn routine pauses after each regeneration, fire or poison tick, so that ticks show
// one after another.
constexpr float kTickWait = 0.5f;

// Takes 64-bit input so that callers can add two ints without overflow before clamping. A range
// with `hi` below `lo` collapses to `lo`, because std::clamp is undefined for it: a negative
// `maxHealth` therefore gives health 0.
int ClampInt(int64_t v, int lo, int hi) {
  if (hi < lo) hi = lo;
  return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// A missing item carries no marks, so hits without an item, such as fire ticks, count as neither
// piercing nor projectile.
bool CarriesItemStatusEffect(const Ref<Item2>& item, Item2::ItemStatusEffect::Type type) {
  if (!item) return false;
  for (const auto& mark : item->activeItemStatusEffects)
    if (mark && mark->type == type) return true;
  return false;
}

// ---- What the status asks of its neighbours ----

ITalent* Talent() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<ITalent>() : nullptr;
}

void PlaySfx(const std::string& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name);
}

// A pitch drawn uniformly from [low, high].
void PlaySfxPitched(const std::string& name, float low, float high) {
  // The pitch is drawn before the sound manager is looked up, so the number of random draws is the
  // same with and without sound.
  float pitch = engine::Random::Range(low, high);
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFXPitched(name, pitch);
}

void AddStat(const std::string& name, int amount) {
  if (PlayerStatTracking* stats = PlayerStatTracking::main()) stats->AddStat(name, amount);
}

void Vibrate(int milliseconds) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IVibration* vibration = core ? core->Get<IVibration>() : nullptr)
    vibration->Vibrate(int64_t{milliseconds});
}

void TutorialEvent(const std::string& placeId) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IAnalysis* analysis = core ? core->Get<IAnalysis>() : nullptr)
    analysis->TutorialEvent(placeId);
}

// The developer cheat that multiplies the player's damage to enemies.
bool TestMode() { return GameConst::TestMode; }

}  // namespace

PD_REGISTER_COMPONENT(Status) {}

Status::Status() = default;
Status::~Status() = default;

// Designer references travel with templates; handles to the managers and the owner's enemy are
// found again at the first frame and are not described. The run save stores the player's health
// under its own keys rather than through this description.
void Status::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "parent", parent);
  Field(v, "icon", icon);
  Field(v, "iconAnimator", iconAnimator);
  Field(v, "healthText", healthText);
  Field(v, "armorText", armorText);
  Field(v, "healthSlider", healthSlider);
  Field(v, "damageIndicator", damageIndicator);
  Field(v, "health", health);
  Field(v, "maxHealth", maxHealth);
  Field(v, "maxHealthBeforeItems", maxHealthBeforeItems);
  Field(v, "armor", armor);
  Field(v, "statusEffects", statusEffects);
  Field(v, "statusEffectPrefab", statusEffectPrefab);
}

// ---- Life ----

void Status::OnCreate() { _talent = Talent(); }

// Finds the neighbours, then settles the health. An owner without an Enemy component is treated as
// the player.
void Status::OnFirstFrame() {
  gameManager = GameManager::Instance;
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  enemyScript = parent ? parent->GetComponent<Enemy>() : nullptr;
  if (!enemyScript) {
    // The player's maximum is taken from the starting health. This must precede `SetHealth` below,
    // which clamps to `maxHealth`; an enemy's maximum has to be set by now for the same reason.
    maxHealth = health;
    maxHealthBeforeItems = health;
  }
  // Behind everything else on the background canvas, at the canvas's own scale.
  if (engine::GameObject* bg = engine::World::Find("BgCanvas")) {
    transform()->SetParent(bg->transform(), true);
    transform()->SetAsFirstSibling();
    transform()->SetLocalScale({1, 1, 1});
  }
  SetHealth(health);
}

void Status::OnFrame() {
  // The bar does not outlive its owner: once the parent is gone it destroys its own object on the
  // next frame.
  if (!parent) {
    engine::Destroy(gameObject());
    return;
  }
  // Under the owner's x, 2.5 up in the space the bar hangs in: the background canvas where the
  // scene has one, else the object the status was made under (the enemy, the player), so that the
  // bar stays above its figure wherever the scene stands the figures.
  Vec3 here = transform()->position();
  transform()->SetPosition({parent->transform()->position().x, here.y, here.z});
  Vec3 local = transform()->localPosition();
  transform()->SetLocalPosition({local.x, kBarHeight, local.z});
}

// ---- Owner and neighbours ----

bool Status::OwnedByEnemy() const {
  // Tells whose side the status is on, which is a different question from whether the enemy can
  // still be used. Callers that touch the enemy test `OwnerEnemy` separately, since that can be
  // null for an enemy's status.
  if (enemyScript.WasSet()) return true;
  // Before the first frame the owner's Enemy has not been taken yet.
  return !started() && parent && parent->GetComponent<Enemy>() != nullptr;
}

Ref<Enemy> Status::OwnerEnemy() const {
  if (enemyScript) return enemyScript;
  if (!started() && parent) return parent->GetComponent<Enemy>();
  return nullptr;
}

// Once the player's death is final, the player's statistics, hurt animation, vibration and onDie
// are skipped so that nothing is counted twice.
bool Status::PlayerIsDead() const {
  GameManager* director = GameManager::Instance.Get();
  return director && director->dead;
}

// Looks the flow manager up again whenever the handle is empty, so events raised before the first
// frame can still reach it. Returns null when the scene has none.
GameFlowManager* Status::Flow() {
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  return gameFlowManager.Get();
}

// Without a flow manager the event is dropped. Handlers may change or destroy this status, so
// callers that continue test their handle afterwards.
void Status::RaiseEvent(ActionTrigger trigger, Ref<Item2> item, std::vector<Ref<Status>> stats) {
  if (GameFlowManager* flow = Flow())
    flow->ConsiderAllEffectsPublic(trigger, item, std::move(stats));
}

// ---- Bar ----

void Status::RefreshBar() {
  if (healthText)
    healthText->text =
        std::to_string(ClampInt(health, 0, maxHealth)) + "/" + std::to_string(maxHealth);
  // A maximum of 0 or less shows an empty slider instead of dividing by it.
  if (healthSlider)
    healthSlider->SetValue(
        maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f);
}

// Changes the maximum alone. With health 30 and a new maximum of 20 the text reads "20/20", but
// `health` stays 30 until `ClampHealth`, `SetHealth` or `ChangeHealth` clamps it.
void Status::SetMaxHP(int amount) {
  maxHealth = amount;
  RefreshBar();
}

// Sets health with no sound, number, event or statistic. It does not start an enemy's death
// routine at 0 either; `ChangeHealth` does that. The enemy's intention is still checked, because
// poison is measured against health.
void Status::SetHealth(int amount) {
  health = ClampInt(amount, 0, maxHealth);
  RefreshBar();
  if (OwnedByEnemy()) ConsiderPoisonSickness(OwnerEnemy());
}

// Brings health back into range after the maximum has changed, without the poison check that
// `SetHealth` makes.
void Status::ClampHealth() {
  health = ClampInt(health, 0, maxHealth);
  RefreshBar();
}

// ---- Feedback ----

Vec3 Status::OwnerPoint() const {
  return parent ? parent->transform()->position() : transform()->position();
}

Vec3 Status::ArmorTextPoint() const {
  return armorText ? armorText->transform()->position() : OwnerPoint();
}

// Writes to the first canvas label found among the number's children, or else to the first world
// label. Without a colour the label keeps the one from its template.
void Status::SetIndicatorText(engine::GameObject* number, const std::string& text,
                              std::optional<engine::Color> color) {
  if (!number) return;
  if (auto* label = number->GetComponentInChildren<engine::Label>(true)) {
    label->text = text;
    if (color) label->color = *color;
  } else if (auto* world = number->GetComponentInChildren<engine::WorldLabel>(true)) {
    world->text = text;
    if (color) world->color = *color;
  }
}

// Creates one flying number, under the primary canvas if the scene has one. The velocity applies
// only if the template has a rigid body, and without a `gravityScale` the body keeps its own.
void Status::SpawnIndicator(Vec3 point, const std::string& text, std::optional<engine::Color> color,
                            Vec2 velocity, std::optional<float> gravityScale) const {
  if (!damageIndicator) return;
  engine::GameObject* canvas = engine::World::FindWithTag("PrimaryCanvas");
  engine::GameObject* g =
      engine::Instantiate(*damageIndicator, point, 0.0f, canvas ? canvas->transform() : nullptr);
  if (!g) return;
  SetIndicatorText(g, text, color);
  if (auto* body = g->GetComponentInChildren<engine::Rigidbody2D>(true)) {
    body->SetVelocity(velocity);
    if (gravityScale) body->SetGravityScale(*gravityScale);
  }
}

namespace {
// The thrown-up number of a hit: damage, or a hit that did nothing.
Vec2 HitVelocity() {
  float x = engine::Random::Range(1.0f, 1.4f);
  float y = engine::Random::Range(4.5f, 6.0f);
  return {x, y};
}
}  // namespace

// ---- Health changes ----

void Status::ChangeHealth(int amount, bool blockable, Ref<Item2> attackingItem) {
  // Piercing hits, and hits on a combatant without armour, skip this block and go straight to
  // health.
  if (blockable &&
      !CarriesItemStatusEffect(attackingItem, Item2::ItemStatusEffect::Type::piercing) &&
      armor >= 1) {
    // `ChangeArmor` lowers `armor`, so the old value is kept to work out what gets through. A hit
    // of -7 on 5 armour leaves a rest of -2, which goes on to health; a hit of -3 leaves 2, and
    // the armour has taken it all.
    int armorBefore = armor;
    ChangeArmor(static_cast<float>(amount), MathematicalType::summative);
    int64_t rest = int64_t(amount) + armorBefore;
    if (rest >= 0) return;  // the armour took all of it
    amount = ClampInt(rest, std::numeric_limits<int>::min(), 0);
  }
  ChangeHealth(amount, attackingItem);
}

void Status::ChangeHealth(int amount, Ref<Item2> attackingItem) {
  // Clamping first makes the kill test below start from a value within range, even after the
  // maximum was lowered.
  health = ClampInt(health, 0, maxHealth);
  const int healthBefore = health;
  const bool enemyOwned = OwnedByEnemy();
  Ref<Enemy> enemy = OwnerEnemy();
  // The events raised below can destroy this status. The handle is tested before any member is
  // touched again.
  Ref<Status> self(this);
  // A hit that takes the combatant from alive to 0 or below; later hits on a combatant already
  // at 0 (several effects of one resolution on a dying enemy, say) must not count as kills again.
  const bool killingBlow = healthBefore >= 1 && int64_t(amount) + healthBefore < 1;

  // A hit of 0 still gets a sound and a "0", but raises no event and counts in no statistic.
  if (amount == 0) {
    PlaySfxPitched(kWeakHitSound, 0.9f, 1.1f);
    SpawnIndicator(OwnerPoint(), "0", std::nullopt, HitVelocity(), std::nullopt);
  } else if (amount < 0) {
    PlaySfxPitched(kPlayerHitSound, 0.9f, 1.1f);
    SpawnIndicator(OwnerPoint(), std::to_string(-int64_t(amount)), std::nullopt, HitVelocity(),
                   std::nullopt);
    if (enemyOwned) {
      if (enemy) enemy->HurtAnimation();
      AddStat("Damage dealt", amount);
      // A kill is credited only when an item made the hit, so poison and fire ticks raise no kill
      // event. `dead` is set further down, which lets this first lethal hit through and stops
      // later ones.
      if (killingBlow && attackingItem && enemy && !enemy->dead) {
        RaiseEvent(ActionTrigger::onKillEnemy, attackingItem, {self});
        if (!enemy->isSummon)
          RaiseEvent(ActionTrigger::onKillNonSummonEnemy, attackingItem, {self});
      }
    } else if (!PlayerIsDead()) {
      // Raised before health is lowered, so a handler can still change the outcome. At health 5
      // with a hit of -8, a handler that heals 10 leaves 15 - 8 = 7, if the maximum allows it.
      if (killingBlow) RaiseEvent(ActionTrigger::onDie, attackingItem, {self});
      PlayPlayerHurt();
      // The statistic gets the signed amount, so a loss of 6 is added as -6, while the combat
      // statistic below gets 6.
      AddStat("Player health lost", amount);
      if (GameFlowManager* flow = Flow())
        flow->AddCombatStat(GameFlowManager::CombatStat::Type::damageTaken,
                            ClampInt(-int64_t(amount), 0, std::numeric_limits<int>::max()));
      Vibrate(30);
    }
    if (!self) return;  // an event handler took the status away
    RaiseEvent(ActionTrigger::onTakeDamage, nullptr, {self});
  } else {
    PlaySfx(kHealSound);
    SpawnIndicator(OwnerPoint(), std::string("+").append(std::to_string(amount)),
                   engine::Color(0, 1, 0, 1), {0, engine::Random::Range(2.5f, 3.5f)}, 0.0f);
    if (!enemyOwned && !PlayerIsDead()) AddStat("Player health healed", amount);
  }
  if (!self) return;

  // Adds to the current `health` rather than to `healthBefore`, so that changes made by event
  // handlers are kept.
  health = ClampInt(int64_t(health) + amount, 0, maxHealth);
  // Health moving past the poison count changes an enemy's intention. With poison 5, a hit from 8
  // to 5 health is enough to switch it, and healing can switch it back.
  if (enemyOwned) ConsiderPoisonSickness(enemy);
  if (health < 1 && enemy && !enemy->dead) {
    // Set before the routine starts, so that further hits while the enemy is dying neither start
    // `Die` again nor count another defeat.
    enemy->dead = true;
    TutorialEvent("Defeat_Mouse");
    enemy->StartRoutine(enemy->Die());
    AddStat("Enemies defeated", 1);
  }
  RefreshBar();
}

// Plays the hurt state from its start on the first animator that belongs to the figure, then stops
// looking.
void Status::PlayPlayerHurt() const {
  if (!parent) return;
  // The figure's own animator, not one of this bar's (the status may still hang under its owner).
  for (engine::Animator* a : parent->GetComponentsInChildren<engine::Animator>()) {
    if (a->transform()->IsChildOf(transform()) || a->gameObject() == gameObject()) continue;
    a->Play(kHurtState, 0, 0);
    return;
  }
}

// ---- Armour ----

void Status::ChangeArmor(float amount, MathematicalType type) {
  // The product is added to the armour and does not replace it: with 10 armour a factor of 0.5
  // adds 5 for 15, a factor of 1 doubles it, and -1 removes it all.
  if (type == MathematicalType::multiplicative) amount = static_cast<float>(armor) * amount;
  // Rounding up favours the owner both ways: a gain of 2.5 becomes 3 and a loss of 2.5 becomes 2.
  // The clamp follows because converting an out-of-range double to int is undefined.
  const double ceiled = std::ceil(static_cast<double>(amount));
  const int c = static_cast<int>(
      std::clamp<double>(ceiled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  const bool playerOwned = !OwnedByEnemy();
  if (amount < 0) {
    PlaySfxPitched(kHitShieldSound, 0.9f, 1.1f);
    // The number shows no more than the armour that was there: a hit of -7 on 5 armour shows 5.
    float shown = std::fabs(std::min(-amount, static_cast<float>(armor)));
    SpawnIndicator(ArmorTextPoint(), engine::FloatToText(shown), engine::Color(1, 0, 0, 1),
                   {engine::Random::Range(0.5f, 1.1f), engine::Random::Range(1.4f, 1.8f)}, 0.5f);
    if (playerOwned && !PlayerIsDead()) AddStat("Player armor lost", c);
  } else if (amount > 0) {
    PlaySfxPitched(kAddShieldSound, 0.95f, 1.05f);
    SpawnIndicator(ArmorTextPoint(), std::string("+").append(std::to_string(std::abs(int64_t(c)))),
                   engine::Color(0, 0, 1, 1), {0, 1.6f}, 0.3f);
    if (playerOwned && !PlayerIsDead()) AddStat("Player armor gained", c);
  }
  // Armour stays within 0 and `kMaxArmor`: 995 plus 10 gives 999, and a loss greater than the
  // armour leaves 0.
  armor = ClampInt(int64_t(armor) + c, 0, kMaxArmor);
  ShowArmor();
}

// Brings the text and shield icon in line with `armor`. The text object's active flag remembers
// whether the shield was showing, so the end animation plays once, when the armour runs out, and
// not on each refresh at 0.
void Status::ShowArmor() {
  if (armorText) armorText->text = std::to_string(armor);
  if (armor > 0) {
    if (armorText) armorText->gameObject()->SetActive(true);
    if (iconAnimator) iconAnimator->Play(kBeginShieldState);
  } else if (armorText && armorText->gameObject()->activeSelf()) {
    if (iconAnimator) iconAnimator->Play(kEndShieldState);
    armorText->gameObject()->SetActive(false);
  }
}

// Zeroes the armour first and then calls `ChangeArmor` with 0, which refreshes the display without
// the sound, number and statistic of a hit.
void Status::EndArmor() {
  if (armor <= 0) return;
  armor = 0;
  ChangeArmor(0, MathematicalType::summative);
}

// ---- Attacks ----

void Status::Attack(Ref<Status> attacker, int amount, Ref<Item2> attackingItem) {
  // Without a badge row the attack has no effect at all, not even on health.
  if (!statusEffects) return;
  Ref<Status> self(this);
  // Raised before dodge is checked, so handlers hear of attacks that are then dodged.
  RaiseEvent(ActionTrigger::whenAttacked, nullptr, {self, attacker});
  if (!self) return;

  // A dodge uses up one stack and ends the attack before spikes, tough hide or damage come into
  // play.
  if (FirstBadge(Type::dodge)) {
    AddStatusEffect(Type::dodge, -1, MathematicalType::summative);
    return;
  }

  const bool projectile =
      CarriesItemStatusEffect(attackingItem, Item2::ItemStatusEffect::Type::projectile);
  // Works on a list of handles, since an answer to the attack may change the row. The two cases
  // need opposite values of `projectile`, so at most one applies to a hit and the loop can stop
  // there.
  for (const Ref<StatusEffect>& badge : Badges()) {
    if (badge->type == Type::spikes && !projectile) {
      // Spikes answer with `ChangeHealth` and not `Attack`, so two spiked combatants do not set
      // each other off without end. The attacker's armour can block it, and an attack on oneself
      // gets no answer.
      if (attacker && attacker != self) attacker->ChangeHealth(-badge->value, true, nullptr);
      break;
    }
    if (badge->type == Type::toughHide && projectile) {
      // Damage is negative, so rounding up lessens it: -5 halves to -2.5 and becomes -2, and a hit
      // of -1 becomes 0.
      amount = static_cast<int>(std::ceil(static_cast<double>(amount) * 0.5));
      break;
    }
  }
  if (!self) return;

  // Limited to the player's hits on enemies; a hit with no attacker, such as a fire tick, is left
  // out.
  if (attacker && !attacker->OwnedByEnemy() && OwnedByEnemy()) {
    engine::Log::Info("--------------------> Attack : " + std::to_string(amount));
    if (TestMode())
      amount = ClampInt(int64_t(amount) * 1000, std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max());
  }
  // A positive amount is cut to 0, because further on it would add armour or heal instead of doing
  // damage.
  ChangeHealth(std::min(amount, 0), true, attackingItem);
}

// Heals the attacker by the part of the hit that exceeds the armour, then makes the attack. With 4
// armour a hit of -10 heals 6; with 12 armour the result is -2 and nothing is healed.
void Status::Vampire(Ref<Status> attacker, int amount, Ref<Item2> attackingItem) {
  if (!statusEffects) return;
  Ref<Status> self(this);
  // Worked out before `Attack`, which lowers the armour this depends on.
  const int64_t drained = -(int64_t(armor) + amount);
  // A hit that is about to be dodged drains nothing. The heal may have side effects of its own, so
  // `self` is tested before the attack.
  if (drained >= 1 && GetStatusEffectValue(Type::dodge) <= 0 && attacker)
    attacker->ChangeHealth(ClampInt(drained, 1, std::numeric_limits<int>::max()), nullptr);
  if (self) Attack(attacker, amount, attackingItem);
}

// ---- Status effects ----

std::vector<Ref<StatusEffect>> Status::Badges() const {
  // Returns handles and not the live row, so callers can add or destroy badges while they loop. A
  // handle whose badge is gone tests false.
  std::vector<Ref<StatusEffect>> out;
  ForEachBadge([&out](StatusEffect& badge) { out.emplace_back(&badge); });
  return out;
}

Ref<StatusEffect> Status::FirstBadge(Type type) const {
  for (const Ref<StatusEffect>& badge : Badges())
    if (badge->type == type) return badge;
  return nullptr;
}

// Returns `kUnset` both when there is no badge row and when there is no badge of this type.
int Status::GetStatusEffectValue(Type type) const {
  if (!statusEffects) return kUnset;
  Ref<StatusEffect> badge = FirstBadge(type);
  return badge ? badge->value : kUnset;
}

void Status::RemoveBadge(Ref<StatusEffect> badge) {
  if (badge) engine::Destroy(badge->gameObject());
}

namespace {
// Freeze, fire and tough hide are listed without a sound, so adding them is silent here.
void PlayStatusEffectSound(Type type) {
  switch (type) {
    case Type::regen:
    case Type::rage:
    case Type::haste:
    case Type::dodge:
      PlaySfx(kGoodStatusSound);
      break;
    case Type::poison:
    case Type::weak:
    case Type::slow:
      PlaySfxPitched(kBadStatusSound, 0.95f, 1.05f);
      break;
    case Type::spikes:
      PlaySfxPitched(kSpikeStatusSound, 0.95f, 1.05f);
      break;
    case Type::freeze:
    case Type::fire:
    case Type::toughHide:
      break;
  }
}
}  // namespace

// Adds stacks to the badge of this type, creating it when there is none and removing it when it
// falls to 0 or below. Negative values take stacks away, which is how `Attack` spends a dodge.
void Status::AddStatusEffect(Type type, float value, MathematicalType mathematicalType) {
  if (!statusEffects) return;
  // An addition that rounds to no stacks, such as 0.3, is dropped before the sound plays.
  if (engine::RoundToEven(value) == 0 && mathematicalType == MathematicalType::summative) return;
  PlayStatusEffectSound(type);

  Ref<StatusEffect> badge = FirstBadge(type);
  // As with armour, the product is added to what is there: 4 stacks with a factor of 0.5 become 6,
  // and with -0.5 they become 2. With no badge there is nothing to multiply, so the value is 0 and
  // none is created.
  if (mathematicalType == MathematicalType::multiplicative)
    value = badge ? static_cast<float>(badge->value) * value : 0.0f;
  const int stacks = engine::RoundToEven(value);

  if (badge) {
    badge->value = ClampInt(int64_t(badge->value) + stacks, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max());
    badge->UpdateValue();
    if (badge->value <= 0) RemoveBadge(badge);
  } else {
    // Taking stacks from an effect that is not there must not create a badge with a negative
    // count.
    if (value <= 0) return;
    if (!statusEffectPrefab) {
      engine::Log::Error("Status on " + gameObject()->name() + ": no badge template to show " +
                         StatusEffect::NameKey(type));
      return;
    }
    engine::GameObject* g = engine::Instantiate(*statusEffectPrefab, std::nullopt, std::nullopt,
                                                statusEffects->transform());
    StatusEffect* created = g ? g->GetComponent<StatusEffect>() : nullptr;
    if (!created) {
      engine::Log::Error("Status on " + gameObject()->name() +
                         ": the badge template carries no StatusEffect");
      if (g) engine::Destroy(g);
      return;
    }
    created->type = type;
    created->value = stacks;
    // Regeneration leads the row, so it is the first badge read and ticked.
    if (type == Type::regen)
      g->transform()->SetAsFirstSibling();
    else
      g->transform()->SetAsLastSibling();
  }

  // New stacks can change what an enemy does and shows: poison may now reach its health, and rage
  // or weak alter the displayed intention.
  if (OwnedByEnemy()) {
    Ref<Enemy> enemy = OwnerEnemy();
    ConsiderPoisonSickness(enemy);
    if (enemy) enemy->UpdateIntentionRageAndWeak();
  }
}

// Switches an enemy to the poison sickness intention while its poison is at least its health, as
// with 6 poison at 6 health, and back once that no longer holds.
void Status::ConsiderPoisonSickness(Ref<Enemy> enemy) {
  if (!enemy || enemy->dead) return;
  Status* stats = enemy->stats ? enemy->stats.Get() : this;
  if (stats->GetStatusEffectValue(Type::poison) >= stats->health) {
    enemy->ChangeIntention(Enemy::Attack::Type::poisonSickness);
  } else if (enemy->myOverrideIntention && !enemy->myOverrideIntention->attacks.empty() &&
             enemy->myOverrideIntention->attacks.front() &&
             enemy->myOverrideIntention->attacks.front()->type ==
                 Enemy::Attack::Type::poisonSickness) {
    // Reached only when the current override starts with poison sickness, so an override set for
    // another reason stays in place.
    enemy->RevertIntentionBack();
  }
}

// ---- Turn boundaries ----

engine::Routine Status::NextTurn() { return NextTurnRoutine(Ref<Status>(this)); }
// The routine gets a handle instead of using `this`, because the status may be destroyed while the
// routine is waiting.
engine::Routine Status::TurnEnd() { return TurnEndRoutine(Ref<Status>(this)); }

namespace {
// One stack less after a tick; the badge goes at 0.
void Decay(Ref<StatusEffect> badge) {
  if (!badge) return;
  badge->value -= 1;
  badge->UpdateValue();
  if (badge->value <= 0) engine::Destroy(badge->gameObject());
}
}  // namespace

// Everything here is re-checked after each wait: a tick can kill the owner, whose death routine
// destroys this status while the turn waits.
engine::Routine Status::NextTurnRoutine(Ref<Status> self) {
  if (!self) co_return;
  // The list is fixed at the start: badges added during the ticks wait for the next turn, and
  // those removed meanwhile are skipped.
  const std::vector<Ref<StatusEffect>> badges = self->Badges();
  for (const Ref<StatusEffect>& badge : badges) {
    if (!self) co_return;
    if (!badge) continue;
    switch (badge->type) {
      case Type::poison:
        break;  // poison ticks at turn end
      // Heals by the current stacks and then loses one, so 3 stacks left alone heal 3, 2 and 1
      // over three turns.
      case Type::regen:
        self->ChangeHealth(badge->value, nullptr);
        PlaySfx(kGoodStatusSound);
        if (badge) badge->UpdateValue();
        co_await engine::WaitSeconds{kTickWait};
        Decay(badge);
        break;
      // Fire goes through `Attack`, so dodge and armour work against it: 4 fire on 3 armour costs
      // 1 health. With no attacker, spikes have nobody to answer.
      case Type::fire:
        self->Attack(nullptr, -badge->value, nullptr);
        PlaySfxPitched(kBadStatusSound, 0.95f, 1.05f);
        if (badge) badge->UpdateValue();
        co_await engine::WaitSeconds{kTickWait};
        Decay(badge);
        break;
      // The remaining effects do nothing at this point but lose one stack, without a pause.
      default:
        Decay(badge);
        break;
    }
  }
}

engine::Routine Status::TurnEndRoutine(Ref<Status> self) {
  // A combatant at 0 health or without an owner takes no poison tick, so one that is already dead
  // is not hit again.
  if (!self || !self->parent || self->health <= 0) co_return;
  const std::vector<Ref<StatusEffect>> badges = self->Badges();
  for (const Ref<StatusEffect>& badge : badges) {
    if (!self || !self->parent) co_return;
    if (!badge) continue;
    if (badge->type == Type::poison) {
      // Uses the plain `ChangeHealth`, so poison passes armour and cannot be dodged: 4 poison
      // costs 4 health whatever the armour.
      self->ChangeHealth(-badge->value, nullptr);
      PlaySfxPitched(kBadStatusSound, 0.95f, 1.05f);
      if (badge) {
        // The stack is taken off before the pause, so the badge already shows the new count while
        // the damage number flies. A badge that reaches 0 is removed after the pause.
        badge->value -= 1;
        badge->UpdateValue();
      }
      co_await engine::WaitSeconds{kTickWait};
    }
    if (!badge || !self || !self->parent) co_return;
    // Applies to every badge reached here, so one of another type whose value is below 1 goes as
    // well.
    if (badge->value < 1) engine::Destroy(badge->gameObject());
  }
}

// Clears badges and armour directly, without effect sounds, flying numbers, statistics or a new
// look at the enemy's intention.
void Status::EndCombat() {
  for (const Ref<StatusEffect>& badge : Badges()) RemoveBadge(badge);
  EndArmor();
}

}  // namespace game
