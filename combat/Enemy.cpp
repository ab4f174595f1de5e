/*
 * Runs one enemy through a fight: it picks what the enemy does next, shows it as icons, carries it
 * out on its turn and removes the enemy by death or flight. SetIntention puts the pick in
 * `myNextAttack`, CreateIntentionObject rolls the powers and builds the icons, and Turn later
 * spends the same Attack objects, so the rolled number is the one used. While
 * `myOverrideIntention` is set, it is shown and played in place of the pick. Turn, Summon, Curse,
 * Die and RunAway suspend, so objects can vanish between their steps.
 */
#include "combat/Enemy.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "combat/EnemyActionPreview.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/RequiredReference.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/Unset.h"
#include "presentation/SoundManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kAttackState{engine::ContentKind::AnimatorState, "enemyPos_attack"};
const engine::ContentName kBuffState{engine::ContentKind::AnimatorState, "enemyPos_buff"};
const engine::ContentName kHurtState{engine::ContentKind::AnimatorState, "enemyPos_hurt"};
const engine::ContentName kDieState{engine::ContentKind::AnimatorState, "enemyPos_die"};
const engine::ContentName kRunAwayState{engine::ContentKind::AnimatorState, "enemyPos_runAway"};
const engine::ContentName kIconOutState{engine::ContentKind::AnimatorState, "Out"};
const engine::ContentName kDieSound{engine::ContentKind::Sound, "enemy_die"};

// What an enemy template must set for its fight to show: --check-content names a template without.
const engine::RequiredReference kNeedsStatus{"Enemy", "stats"};
const engine::RequiredReference kNeedsIntentHolder{"Enemy", "enemyIntentParent"};
const engine::RequiredReference kNeedsIntentIcon{"Enemy", "enemyIntentPrefab"};
const engine::RequiredReference kNeedsCard{"Enemy", "cardPrefab"};
const engine::RequiredReference kNeedsExperienceNumber{"Enemy", "damageIndicatorPrefab"};
}  // namespace

using engine::EnumInfo;
using engine::Field;
using engine::FieldVisitor;

namespace {}  // namespace

PD_REGISTER_COMPONENT(Enemy) {}

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// Enemies are never saved; templates carry the designer fields. Handles to the managers are found
// at the first frame and not described.
void Enemy::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "validForCharacters", validForCharacters);
  Field(v, "damageIndicatorPrefab", damageIndicatorPrefab);
  Field(v, "enemyIntentParent", enemyIntentParent);
  Field(v, "enemyIntentPrefab", enemyIntentPrefab);
  Field(v, "positionAnimator", positionAnimator);
  Field(v, "spriteAnimator", spriteAnimator);
  Field(v, "stats", stats);
  Field(v, "timeToDisplayCard", timeToDisplayCard, engine::kRunTimeOnly);
  Field(v, "cardPrefab", cardPrefab);
  Field(v, "isTargetable", isTargetable, engine::kRunTimeOnly);
  Field(v, "combattEffects", combattEffects);
  Field(v, "health", health);
  Field(v, "xp", xp);
  Field(v, "onDeathEffects", onDeathEffects);
  Field(v, "possibleAttacks", possibleAttacks);
  Field(v, "dead", dead, engine::kRunTimeOnly);
  Field(v, "displayName", displayName, engine::kRunTimeOnly);
  Field(v, "rewardItems", rewardItems);
  Field(v, "displayDesc", displayDesc);
  Field(v, "intentionSprites", intentionSprites);
  Field(v, "isSummon", isSummon);
  Field(v, "enemyProperties", enemyProperties);
  Field(v, "actionNum", actionNum, engine::kRunTimeOnly);
  Field(v, "setHealthToStats", setHealthToStats);
}

std::shared_ptr<Enemy::Attack> Enemy::Attack::Clone() const {
  return std::make_shared<Attack>(*this);
}

void Enemy::Attack::Describe(FieldVisitor& v) {
  Field(v, "target", target);
  Field(v, "type", type);
  Field(v, "startingDescription", startingDescription);
  Field(v, "description", description);
  Field(v, "sprite", sprite);
  Field(v, "powerRange", powerRange);
  Field(v, "currentPower", currentPower);
  game::Field(v, "prefabs", prefabs);
  Field(v, "attackAnimation", attackAnimation);
}

void Enemy::PossibleAttack::Describe(FieldVisitor& v) {
  Field(v, "attacks", attacks);
  Field(v, "coolDown", coolDown);
  Field(v, "currentCoolDown", currentCoolDown);
}

void Enemy::OnDeathEffect::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "objs", objs);
}

void Enemy::EnemyProperty::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "value", value);
}

// Cuts at the first "(" and then at the variant mark: "Honey Badger Variant(Clone)" becomes "Honey
// Badger Variant" and then "Honey Badger " with its trailing space. Because that space stays, Die
// trims the name before comparing it.
std::string Enemy::GetRealName(const std::string& name) {
  std::string key = name;
  if (auto paren = key.find('('); paren != std::string::npos) key = key.substr(0, paren);
  // The later of the two spellings wins; a missing one counts as before the start.
  auto lower = key.find("variant");
  auto upper = key.find("Variant");
  long cut = std::max(lower == std::string::npos ? -1L : static_cast<long>(lower),
                      upper == std::string::npos ? -1L : static_cast<long>(upper));
  if (cut >= 0) key = key.substr(0, static_cast<size_t>(cut));
  return key;
}

std::vector<Enemy*> Enemy::SortEnemiesLeftToRight(std::vector<Enemy*> enemies) {
  // The stable sort keeps enemies with the same x in the order they came in. The pointers are read
  // directly, so the list must hold no null.
  std::stable_sort(enemies.begin(), enemies.end(), [](Enemy* a, Enemy* b) {
    return a->transform()->position().x < b->transform()->position().x;
  });
  return enemies;
}

// ---- Intentions ---------------------------------------------------------------------------------

namespace {

GameFlowManager* FindFlow(engine::Ref<GameFlowManager>& cached) {
  // The handle is taken by reference, so a successful search is kept in the caller's field and an
  // empty one is searched for again next time. The result can still be null.
  if (!cached) cached = engine::World::FindObjectOfType<GameFlowManager>();
  return cached.Get();
}

GameManager* FindDirector(engine::Ref<GameManager>& cached) {
  if (!cached) cached = GameManager::Instance;
  return cached.Get();
}

using PropertyType = RunType::RunProperty::Type;

std::shared_ptr<RunType::RunProperty> RunProperty(PropertyType type) {
  // Callers read a null result as "this run does not have the property", and otherwise take the
  // percentage from its `value`.
  return RunTypeManager::CheckForRunProperty(type);
}

// (v + 100) / 100 × amount, rounded, for a run-variant percentage v.
int ScaledByPercent(int amount, int percent) {
  // The percentage is a change, not a factor: 50 turns an amount of 10 into 15, 0 leaves it alone
  // and -100 gives 0.
  return engine::RoundToEven((static_cast<float>(percent) + 100.0f) / 100.0f *
                             static_cast<float>(amount));
}

bool HealsItself(const Enemy::PossibleAttack& option) {
  // Only a heal aimed at `enemy` counts. One aimed at `allEnemies` does not, so an enemy near full
  // health can still announce a heal for the whole group.
  return std::any_of(option.attacks.begin(), option.attacks.end(), [](const auto& a) {
    return a && a->type == Enemy::Attack::Type::heal && a->target == Item2::Effect::Target::enemy;
  });
}

// The target an attack of this kind takes when the template leaves it unspecified.
Item2::Effect::Target DefaultTarget(Enemy::Attack::Type type) {
  using T = Enemy::Attack::Type;
  using Target = Item2::Effect::Target;
  // Turn acts once per target, so the single `enemy` target of the default case makes kinds such
  // as summon and runAway happen exactly once. A pass stays unspecified, which Turn handles like
  // the player.
  switch (type) {
    case T::attack:
    case T::poison:
    case T::vampire:
    case T::curse:
    case T::burn:
    case T::slow:
    case T::weak:
    case T::selfDestruct:
      return Target::player;
    case T::pass:
      return Target::unspecified;
    default:
      return Target::enemy;
  }
}

// The entry of `intentionSprites` that shows an attack of this kind.
int IconIndex(Enemy::Attack::Type type) {
  using T = Enemy::Attack::Type;
  // The numbers are positions in the content's sprite list, so reordering that list changes the
  // icons. A kind that matches no case falls through to 0, the attack icon.
  switch (type) {
    case T::attack:
      return 0;
    case T::block:
      return 1;
    case T::heal:
      return 2;
    case T::pass:
      return 4;
    case T::poison:
      return 5;
    case T::regen:
      return 6;
    case T::spikes:
      return 8;
    case T::summon:
      return 9;
    case T::vampire:
      return 10;
    case T::curse:
      return 12;
    case T::burn:
      return 13;
    case T::dodge:
      return 14;
    case T::slow:
      return 15;
    case T::weak:
      return 16;
    case T::rage:
      return 17;
    case T::haste:
      return 18;
    case T::poisonSickness:
      return 19;
    case T::runAway:
      return 20;
    case T::selfDestruct:
      return 21;
  }
  return 0;
}

// Kinds whose icon shows no number.
bool ShowsNoNumber(Enemy::Attack::Type type) {
  using T = Enemy::Attack::Type;
  // CreateIntentIcon writes an empty text for these kinds, so no number from the icon's template
  // stays visible.
  return type == T::summon || type == T::pass || type == T::curse || type == T::poisonSickness ||
         type == T::runAway;
}

void SetIconText(engine::GameObject* icon, const std::string& text) {
  if (auto* label = icon ? icon->GetComponentInChildren<engine::Label>(true) : nullptr)
    label->text = text;
}

}  // namespace

// Walks the options once, ticking cooldowns and collecting the ready ones, then takes one of them
// by `actionNum`. The icons are built last, when both the pick and a possible override are
// settled.
engine::Routine Enemy::SetIntention() {
  FindFlow(gameFlowManager);
  FindDirector(gameManager);
  // Drops last turn's override first; otherwise it would go on hiding the new pick, both in the
  // icons and in Turn.
  RevertIntentionBack();
  const Status* own = stats.Get();
  // Strictly more than three quarters: with a maximum of 40 the bound is 30, so 31 counts as
  // healthy and 30 does not. Without a status the enemy is not healthy, and its heals stay open to
  // it.
  const bool healthy = own && own->health > own->maxHealth - own->maxHealth / 4;
  std::vector<std::shared_ptr<PossibleAttack>> available;
  std::shared_ptr<PossibleAttack> chosen;
  for (const auto& option : possibleAttacks) {
    if (!option) continue;
    // An option ticked down to 0 is still left out of this pick. With a cooldown of 2 it is ticked
    // to 1, then to 0, and is ready again on the third pick after its use.
    if (option->currentCoolDown > 0) {
      option->currentCoolDown -= 1;
    } else if (!(healthy && HealsItself(*option))) {
      available.push_back(option);
    }
    // A cooldown of 999 marks an option that is taken ahead of all others as soon as its counter
    // is 0, even one skipped above as a needless heal. The break leaves the options after it
    // unticked for this pick.
    if (option->coolDown == 999 && option->currentCoolDown == 0) {
      chosen = option;
      break;
    }
  }
  if (!chosen) {
    // When every option is cooling down or held back, all of them become eligible again, so an
    // enemy with options never goes without an intention.
    if (available.empty())
      for (const auto& option : possibleAttacks)
        if (option) available.push_back(option);
    if (available.empty()) {
      // A template without intentions is a content fault: the enemy announces nothing and so
      // passes its turn.
      engine::Log::Error("enemy " + gameObject()->name() +
                         " has no possible attacks; it passes its turn");
      myNextAttack = nullptr;
      co_return;
    }
    // `actionNum` indexes the ready options, whose number changes from pick to pick. With three
    // ready, an `actionNum` of 3 is past the end and starts again at 0. An option taken through
    // the 999 rule does not advance it.
    if (actionNum < 0 || actionNum >= static_cast<int32_t>(available.size())) actionNum = 0;
    chosen = available[static_cast<size_t>(actionNum)];
    actionNum += 1;
  }
  myNextAttack = chosen;
  // `kUnset` means the option has no cooldown, so its counter is left as it is.
  if (chosen->coolDown != kUnset) chosen->currentCoolDown = chosen->coolDown;
  // A poisonSickness override that is in place by now outranks the flight below, because
  // ChangeIntention then refuses runAway.
  if (Status* s = stats.Get()) s->ConsiderPoisonSickness(this);
  if (GameFlowManager* flow = gameFlowManager.Get(); flow && !flow->IsLivingNonCoward())
    ChangeIntention(Attack::Type::runAway);
  CreateIntentionObject();
  co_return;
}

// Lays an override over the pick without touching `myNextAttack`, so RevertIntentionBack can
// uncover it again. The override is built from the kind alone and takes no power range or
// templates from the enemy's options.
void Enemy::ChangeIntention(Attack::Type type) {
  if (type == Attack::Type::runAway && myOverrideIntention &&
      !myOverrideIntention->attacks.empty() && myOverrideIntention->attacks.front() &&
      myOverrideIntention->attacks.front()->type == Attack::Type::poisonSickness)
    return;  // the enemy is about to die of its poison
  FindFlow(gameFlowManager);
  FindDirector(gameManager);
  auto attack = std::make_shared<Attack>();
  attack->type = type;
  // With no attack animation, Turn plays neither the attack nor the buff state for this entry.
  attack->attackAnimation = Attack::AttackAnimation::none;
  myOverrideIntention = std::make_shared<PossibleAttack>();
  myOverrideIntention->attacks.push_back(std::move(attack));
  CreateIntentionObject();
}

void Enemy::RevertIntentionBack() {
  // The rebuild rolls the powers of the uncovered pick anew, so its numbers can differ from those
  // shown before.
  myOverrideIntention = nullptr;
  CreateIntentionObject();
}

// Rebuilds all icons from scratch and rolls the powers at the same time, so each call can change
// the numbers. Results are written into the shared Attack objects, from which Turn reads them
// later.
void Enemy::CreateIntentionObject() {
  for (const IntentIcon& icon : intentIcons_)
    if (icon.object) engine::Destroy(icon.object.Get());
  // Cleared before the early return, so an enemy with nothing to announce shows no leftover icons.
  intentIcons_.clear();
  const auto& shown = myOverrideIntention ? myOverrideIntention : myNextAttack;
  if (!shown) return;
  const GameFlowManager* flow = FindFlow(gameFlowManager);
  const GameManager* gm = FindDirector(gameManager);
  const int turn = flow ? flow->turnNumber : 0;
  const int floor = gm ? gm->floor_ : 0;
  const int perZone = gm ? gm->floorsPerLevel : 0;
  for (const auto& attack : shown->attacks) {
    if (!attack) continue;
    attack->description = attack->startingDescription;
    // The roll starts from `powerRange` each time, so the additions made below do not pile up when
    // the icons are rebuilt.
    attack->currentPower =
        engine::RoundToEven(engine::Random::Range(attack->powerRange.x, attack->powerRange.y));
    // Run-variant conversions are stored in the attack for the enemy's life.
    bool converted = false;
    // `converted` keeps the attack multiplier below off a power that has just been converted.
    auto toPlainAttack = [&](int power) {
      attack->type = Attack::Type::attack;
      attack->target = Item2::Effect::Target::player;
      attack->attackAnimation = Attack::AttackAnimation::attack;
      attack->currentPower = power;
      converted = true;
    };
    // A rolled poison of 4 becomes a plain attack of 6.
    if (attack->type == Attack::Type::poison && RunProperty(PropertyType::enemiesWontPoison)) {
      toPlainAttack(engine::RoundToEven(static_cast<float>(attack->currentPower) * 1.5f));
    } else if (attack->type == Attack::Type::curse && RunProperty(PropertyType::enemiesWontCurse)) {
      // The replacement grows with the floor and ignores the rolled power: on floor 4 the base is
      // 6, so the attack is drawn between 13 and 18.
      const float base = static_cast<float>(floor) * 1.5f;
      toPlainAttack(engine::RoundToEven(engine::Random::Range(base + 7, base + 12)));
    }
    if (!converted && attack->type == Attack::Type::attack)
      if (auto multiplier = RunProperty(PropertyType::enemyAttacksMultipler))
        attack->currentPower = ScaledByPercent(attack->currentPower, multiplier->value);
    // Long fights and late floors add flat power after the percentage, so the percentage does not
    // scale it. Up to turn 5 the first addition is 0, and on turn 8 it is 6. With three floors per
    // zone, floor 10 adds 2 * 1 + 2 = 4. Dodge is left out of both.
    if (attack->type != Attack::Type::dodge) {
      attack->currentPower += std::max(0, 2 * turn - 10);
      if (floor > 3 * perZone) attack->currentPower += 2 * (floor - 3 * perZone) + 2;
    }
    // A sprite set by the template wins. One filled in here stays in the attack, and an index past
    // the end of the list leaves the icon without a sprite.
    if (!attack->sprite) {
      const auto index = static_cast<size_t>(IconIndex(attack->type));
      if (index < intentionSprites.size()) attack->sprite = intentionSprites[index];
    }
    // Must be settled before the icon is made, since CreateIntentIcon tests for `allEnemies`, and
    // before Turn picks its targets by it.
    if (attack->target == Item2::Effect::Target::unspecified)
      attack->target = DefaultTarget(attack->type);
    CreateIntentIcon(attack);
  }
  // The icons were made with the rolled power, so this last step adds the enemy's current stacks
  // to the labels.
  UpdateIntentionRageAndWeak();
}

void Enemy::CreateIntentIcon(const std::shared_ptr<Attack>& attack) {
  engine::GameObject* holder = enemyIntentParent.Get();
  if (!enemyIntentPrefab) return;
  engine::GameObject* icon = engine::Instantiate(*enemyIntentPrefab, std::nullopt, std::nullopt,
                                                 holder ? holder->transform() : nullptr);
  if (!icon) return;
  // Gives the preview its enemy and the very Attack object that Turn will play, so both work on
  // the same values.
  if (auto* preview = icon->GetComponentInChildren<EnemyActionPreview>(true)) {
    preview->enemy = this;
    preview->myAttackReference = attack;
  }
  // The pairing is how UpdateIntentionRageAndWeak and Turn find the icon of an attack; they
  // compare the pointers, not the contents.
  intentIcons_.push_back({icon, attack});
  SetIconText(icon, ShowsNoNumber(attack->type) ? "" : std::to_string(attack->currentPower));
  auto* image = icon->GetComponentInChildren<engine::Image>(true);
  if (!image) return;
  image->sprite = attack->sprite;
  image->SetEnabled(true);
  // The copy is made only after the sprite is set and the image enabled, so that it carries both.
  if (attack->target == Item2::Effect::Target::allEnemies) {
    // A second image just behind the first says "every enemy".
    engine::GameObject* copy = engine::Instantiate(image->gameObject(), std::nullopt, std::nullopt,
                                                   image->transform()->parent());
    if (!copy) return;
    const engine::Vec3 p = image->transform()->localPosition();
    copy->transform()->SetLocalPosition({p.x + 0.1f, p.y + 0.1f, p.z});
    // Taking over the original's place among the siblings puts the copy before it, so the original
    // is drawn on top.
    copy->transform()->SetSiblingIndex(image->transform()->GetSiblingIndex());
  }
}

// Changes labels only. `currentPower` stays as rolled because Turn adds the stacks itself, and
// storing them here would count them twice. It walks `myNextAttack`, so icons of an override match
// none of its attacks and keep their text.
void Enemy::UpdateIntentionRageAndWeak() {
  if (!myNextAttack) return;
  const Status* own = stats.Get();
  auto stack = [own](StatusEffect::Type type) {
    // A missing status or a negative value counts as no stacks.
    return own ? std::max(0, own->GetStatusEffectValue(type)) : 0;
  };
  const int rage = stack(StatusEffect::Type::rage), weak = stack(StatusEffect::Type::weak);
  const int haste = stack(StatusEffect::Type::haste), slow = stack(StatusEffect::Type::slow);
  for (const auto& attack : myNextAttack->attacks) {
    if (!attack) continue;
    int shown = 0;
    switch (attack->type) {
      case Attack::Type::attack:
      case Attack::Type::selfDestruct:
        // A power of 8 with 3 rage and 5 weak shows 6, and the label never goes below 0. Block
        // does the same with haste and slow.
        shown = std::max(0, attack->currentPower + rage - weak);
        break;
      case Attack::Type::block:
        shown = std::max(0, attack->currentPower + haste - slow);
        break;
      default:
        // Other kinds keep the rolled number, as Turn does not apply these stacks to them either.
        continue;
    }
    for (const IntentIcon& icon : intentIcons_)
      if (icon.attack == attack) SetIconText(icon.object.Get(), std::to_string(shown));
  }
}

void Enemy::AddProperty(EnemyProperty::Type type) {
  // OnFrame asks for the same property every frame on a summoned enemy, so without this test the
  // list would keep growing.
  if (CheckForProperty(type)) return;
  auto p = std::make_shared<EnemyProperty>();
  p->type = type;
  enemyProperties.push_back(std::move(p));
}

bool Enemy::CheckForProperty(EnemyProperty::Type type) const {
  return std::any_of(enemyProperties.begin(), enemyProperties.end(),
                     [type](const auto& p) { return p && p->type == type; });
}

engine::Ref<Status> Enemy::GetSelectedEnemyStatus() {
  const GameManager* gm = GameManager::Instance.Get();
  Enemy* target = gm ? gm->targetedEnemy.Get() : nullptr;
  // Empty when there is no director, no target, or the target is already dead.
  return target && !target->dead ? target->stats : nullptr;
}

// A snapshot of the living enemies that have a status. Callers suspend while walking it, so they
// have to check each handle again before use.
std::vector<engine::Ref<Status>> Enemy::GetAllEnemyStats() {
  std::vector<engine::Ref<Status>> out;
  for (Enemy* e : engine::World::FindObjectsOfType<Enemy>())
    if (!e->dead && e->stats) out.push_back(e->stats);
  return out;
}

engine::Routine Enemy::RandomizeAnimation() {
  // The random delay keeps enemies that appear together from moving in step. It shows only where
  // the sprite animator starts disabled.
  co_await engine::WaitSeconds{engine::Random::Range(0.1f, 0.3f)};
  if (auto* anim = spriteAnimator.Get()) anim->SetEnabled(true);
}

void Enemy::OnFirstFrame() {
  actionNum = 0;
  const float myX = transform()->position().x;
  // Counts the enemies further left and wraps at the number of options, so equal neighbours open
  // differently. With two options, the third enemy from the left goes to 1 and then from 2 back to
  // 0. Enemies at the same x are not counted.
  for (Enemy* other : engine::World::FindObjectsOfType<Enemy>()) {
    if (other == this || other->transform()->position().x >= myX) continue;
    actionNum += 1;
    if (actionNum >= static_cast<int32_t>(possibleAttacks.size())) actionNum = 0;
  }
  FindFlow(gameFlowManager);
  FindDirector(gameManager);
  player = engine::World::FindObjectOfType<Player>();
  SetUpNumbers();
  boxCollider2D = gameObject()->GetComponent<engine::BoxCollider2D>();
  if (engine::GameObject* holder = enemyIntentParent.Get()) {
    holder->SetActive(true);
    engine::GameObject* background = engine::World::FindWithTag("BackgroundCanvas");
    auto* canvas = background ? background->GetComponentInChildren<engine::Canvas>(true) : nullptr;
    if (canvas) {
      // From here on the holder is no child of the enemy: OnFrame has to move it along, and
      // RemoveStatusAndIntents has to destroy it separately. The scale is reset after the move so
      // that the icons keep their own size.
      holder->transform()->SetParent(canvas->transform(), true);
      holder->transform()->SetAsFirstSibling();
      holder->transform()->SetLocalScale({1, 1, 1});
    }
  }
  // Fills in the defaults of a trigger that names no item type or no area: any item, in its own
  // area. Null effects and effects without a trigger are skipped.
  for (const auto& effect : combattEffects) {
    if (!effect || !effect->trigger) continue;
    if (effect->trigger->types.empty()) effect->trigger->types = {Item2::ItemType::Any};
    if (effect->trigger->areas.empty()) effect->trigger->areas = {Item2::Area::self};
  }
  StartRoutine(RandomizeAnimation());
}

// Scales health and experience in place, so a second call on the same object would scale the
// scaled numbers again. Health has to be final before it is copied to the status at the end.
void Enemy::SetUpNumbers() {
  const GameManager* gm = FindDirector(gameManager);
  // Past the third zone the health grows with each floor: with three floors per zone, floor 10
  // multiplies it by (10 - 9 + 1) * 2 = 4 and floor 11 by 6. The percentage below is applied on
  // top of that.
  if (gm && gm->floor_ > 3 * gm->floorsPerLevel)
    health = engine::RoundToEven(static_cast<float>((gm->floor_ - 3 * gm->floorsPerLevel + 1) * 2) *
                                 static_cast<float>(health));
  if (auto more = RunProperty(PropertyType::increaseEnemyHealth))
    health = ScaledByPercent(health, more->value);
  if (auto more = RunProperty(PropertyType::increaseXP)) xp = ScaledByPercent(xp, more->value);
  // A dormant copy is inactive as a whole; a live enemy takes its first active renderer.
  spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(
      !gameObject()->activeInHierarchy());
  displayName = GetRealName(gameObject()->name());
  // Switched off for an enemy whose status was filled in before its first frame, as Die does for
  // the changed badger.
  if (setHealthToStats) {
    if (Status* s = stats.Get()) {
      s->health = health;
      s->maxHealth = health;
    }
  }
}

void Enemy::OnFrame() {
  engine::Vec3 local = transform()->localPosition();
  // At x = 5 the depth is 1.5. It is rewritten every frame, so a depth set elsewhere, as in
  // SetEnemyPosition, does not last.
  local.z = local.x / 10 + 1;  // enemies further right are drawn further back
  transform()->SetLocalPosition(local);
  if (dead) return;
  // Only ever switches targeting on; while effects are being checked the flag keeps the value it
  // had.
  if (GameFlowManager* flow = gameFlowManager.Get(); flow && !flow->isCheckingEffects)
    isTargetable = true;
  // Summon sets `isSummon` after the object has been made, so it is read here and not while the
  // enemy is created.
  if (isSummon) AddProperty(EnemyProperty::Type::cowardly);
  if (engine::GameObject* holder = enemyIntentParent.Get()) {
    const float height = boxCollider2D ? boxCollider2D->size().y : 0;
    const engine::Vec3 p = transform()->position();
    // Keeps the icons half a unit above the top of the collider: a height of 2 puts them 1.5 above
    // the enemy's position. Without a collider the height counts as 0.
    holder->transform()->SetPosition({p.x, p.y + height * 0.5f + 0.5f, p.z});
  }
}

// ---- Turns --------------------------------------------------------------------------------------

namespace {

engine::Ref<Status> ThePlayerStatus() { return GameFlowManager::PlayerStatus(); }

// Kinds whose action waits for the attack clip (once per target) when animations are on.
bool WaitsForClip(Enemy::Attack::Type type) {
  using T = Enemy::Attack::Type;
  // A flight waits for its own clip inside RunAway, so it must not wait for the attack clip as
  // well.
  return type != T::pass && type != T::curse && type != T::poisonSickness && type != T::runAway;
}

int StackOrZero(const Status& s, StatusEffect::Type type) {
  return std::max(0, s.GetStatusEffectValue(type));
}

std::optional<StatusEffect::Type> StackKind(Enemy::Attack::Type type) {
  using T = Enemy::Attack::Type;
  // Covers the kinds that do nothing but add a status of the same name to the target. An empty
  // result makes Turn's default case do nothing.
  switch (type) {
    case T::spikes:
      return StatusEffect::Type::spikes;
    case T::regen:
      return StatusEffect::Type::regen;
    case T::dodge:
      return StatusEffect::Type::dodge;
    case T::slow:
      return StatusEffect::Type::slow;
    case T::weak:
      return StatusEffect::Type::weak;
    case T::rage:
      return StatusEffect::Type::rage;
    case T::haste:
      return StatusEffect::Type::haste;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Plays the intention attack by attack between the status's NextTurn and TurnEnd. After its waits
// it checks `self` and `own` again, because the enemy can be gone by then.
engine::Routine Enemy::Turn() {
  std::shared_ptr<PossibleAttack> intention = myNextAttack;
  // Taken out at the very start, so whichever way the turn ends early, the same intention cannot
  // be played a second time.
  myNextAttack = nullptr;
  engine::Ref<Enemy> self(this);
  engine::Ref<Status> own = stats;
  const GameManager* gm = FindDirector(gameManager);
  if (!own || !gm || gm->dead || dead) co_return;
  // Read before the ticks, so a stack that decays at this turn start still counts.
  const int rage = StackOrZero(*own, StatusEffect::Type::rage);
  // All four values are fixed for the whole turn: rage or haste that one attack grants does not
  // strengthen the next one in the same turn.
  const int weak = StackOrZero(*own, StatusEffect::Type::weak);
  const int haste = StackOrZero(*own, StatusEffect::Type::haste);
  const int slow = StackOrZero(*own, StatusEffect::Type::slow);
  co_await own->NextTurn();
  // The status's turn start can take the last health, and such an enemy does not act any more.
  if (!self || !own || own->health <= 0) co_return;
  // Old armour still stands during NextTurn and goes before this turn's block can add new armour.
  own->EndArmor();
  // Read only now, so an override set while NextTurn ran still counts.
  if (myOverrideIntention) intention = myOverrideIntention;
  if (!intention) co_return;
  // A copy of the list, since the intention can be replaced while the loop is suspended.
  const auto attacks = intention->attacks;
  for (const auto& attack : attacks) {
    // RunAway sets `dead`, so attacks listed after a flight are not played.
    if (!self || dead || !attack) co_return;
    const Singleton* settings = Singleton::Instance();
    const bool animations = settings && settings->playerAnimations;
    if (animations) {
      if (auto* anim = positionAnimator.Get()) {
        if (attack->attackAnimation == Attack::AttackAnimation::attack) anim->Play(kAttackState);
        if (attack->attackAnimation == Attack::AttackAnimation::buff) anim->Play(kBuffState);
      }
    }
    std::vector<engine::Ref<Status>> targets;
    switch (attack->target) {
      case Item2::Effect::Target::player:
      case Item2::Effect::Target::unspecified:
        targets.push_back(ThePlayerStatus());
        break;
      case Item2::Effect::Target::enemy:
        targets.push_back(own);
        break;
      case Item2::Effect::Target::allEnemies:
        targets = GetAllEnemyStats();
        break;
      default:
        break;
    }
    const int p = attack->currentPower;
    for (const engine::Ref<Status>& target : targets) {
      if (!self || !own) co_return;
      // The wait is made for each target, so a buff for three living enemies waits three times.
      if (animations && WaitsForClip(attack->type)) co_await WaitForClip("enemyPos_attack", 1.0f);
      if (!self || !own) co_return;
      Status* t = target.Get();
      engine::Ref<Status> player = ThePlayerStatus();
      switch (attack->type) {
        case Attack::Type::attack:
          // Damage is passed as a negative amount: power 8 with 2 rage and 3 weak gives 3 - 2 - 8
          // = -7, which matches the 7 on the icon.
          if (t) t->Attack(own, weak - rage - p, nullptr);
          break;
        case Attack::Type::block:
          // Haste raises and slow lowers the block: 5 with 2 haste and 1 slow gives 6, added to
          // the armour already there.
          if (t)
            t->ChangeArmor(static_cast<float>(haste + p - slow),
                           Item2::Effect::MathematicalType::summative);
          break;
        case Attack::Type::poison:
          // Poison, burn and vampire go to the player's status, whatever target the attack lists.
          if (player)
            player->AddStatusEffect(StatusEffect::Type::poison, static_cast<float>(p),
                                    Item2::Effect::MathematicalType::summative);
          break;
        case Attack::Type::burn:
          if (player)
            player->AddStatusEffect(StatusEffect::Type::fire, static_cast<float>(p),
                                    Item2::Effect::MathematicalType::summative);
          break;
        case Attack::Type::vampire:
          // Takes the plain power without rage or weak, which is why the icon of this kind is not
          // adjusted either.
          if (player) player->Vampire(own, -p, nullptr);
          break;
        case Attack::Type::heal:
          if (t) t->ChangeHealth(p, engine::Ref<Item2>());
          break;
        case Attack::Type::selfDestruct:
          if (t) t->Attack(own, weak - rage - p, nullptr);
          // Comes after the blow at the target, so the enemy is still there as the source of that
          // blow.
          if (own) own->Attack(own, -999, nullptr);
          break;
        case Attack::Type::summon:
          co_await Summon(attack);
          break;
        case Attack::Type::curse:
          co_await Curse(attack);
          break;
        case Attack::Type::runAway:
          co_await RunAway();
          break;
        case Attack::Type::pass:
        case Attack::Type::poisonSickness:
          break;
        default:
          if (auto kind = StackKind(attack->type); kind && t)
            t->AddStatusEffect(*kind, static_cast<float>(p),
                               Item2::Effect::MathematicalType::summative);
          break;
      }
    }
    for (const IntentIcon& icon : intentIcons_) {
      if (icon.attack != attack || !icon.object) continue;
      if (auto* anim = icon.object->GetComponentInChildren<engine::Animator>(true))
        anim->Play(kIconOutState);
      engine::Destroy(icon.object.Get(), 0.5f);
    }
    // As long as the delay before the icon is destroyed, so the spent icon is gone when the next
    // attack begins.
    co_await engine::WaitSeconds{0.5f};
  }
  if (!self || !own) co_return;
  co_await own->TurnEnd();
  // Cleared again, so an intention set while the turn was running does not survive it.
  if (self) myNextAttack = nullptr;
}

engine::Routine Enemy::Summon(std::shared_ptr<Attack> attack) {
  engine::Ref<Enemy> self(this);
  // A copy, because the loop suspends between two summons.
  const auto templates = *attack->prefabs;
  for (const auto& prefab : templates) {
    // The frame end and the physics step let the collider of the previous summon register, so
    // SetEnemyPosition sees that spot as taken.
    co_await engine::EndOfFrame{};
    co_await engine::NextFixedStep{};
    if (!self) co_return;
    // Counts every enemy object in the scene, dead ones included until they are destroyed. With
    // three present one more is made; with four the rest of the list is skipped.
    if (!prefab || engine::World::FindObjectsOfType<Enemy>().size() > 3) continue;
    engine::GameObject* made =
        engine::Instantiate(*prefab, transform()->position(), 0.0f, transform()->parent());
    Enemy* summoned = made ? made->GetComponent<Enemy>() : nullptr;
    if (!summoned) continue;
    // With no experience to give, Die skips the award and the number. `isSummon` makes the new
    // enemy cowardly from its next frame.
    summoned->xp = 0;
    summoned->isSummon = true;
    SetEnemyPosition(summoned);
  }
  if (GameManager* gm = FindDirector(gameManager); gm && gm->targetedEnemy)
    gm->SelectEnemy(gm->targetedEnemy);
}

engine::Routine Enemy::Curse(std::shared_ptr<Attack> attack) {
  const auto templates = *attack->prefabs;
  if (templates.empty()) {
    engine::Log::Error("enemy " + gameObject()->name() +
                       " curses with no curse templates; the curse is skipped");
    co_return;
  }
  GameManager* gm = FindDirector(gameManager);
  if (!gm) co_return;
  const auto& prefab =
      templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
  if (!prefab) co_return;
  engine::GameObject* curse =
      engine::Instantiate(*prefab, transform()->position(), 0.0f, transform()->parent());
  engine::Ref<GameManager> director(gm);
  std::vector<engine::Ref<engine::GameObject>> curses;
  curses.emplace_back(curse);
  co_await gm->CreateCurseReorg(std::move(curses));
  // Holds the enemy's turn until the player has finished placing the curse, which the director
  // shows by leaving this phase. The captured handle also ends the wait if the director
  // disappears.
  co_await engine::WaitWhile{[director] {
    return director &&
           director->inventoryPhase == GameManager::InventoryPhase::specialReorganization;
  }};
}

// Applies one of the enemy's combat effects to its targets at once; only the short pause at the
// end suspends. The effect is taken by shared pointer, so it stays alive until then.
engine::Routine Enemy::ApplyEffect(std::shared_ptr<Item2::CombattEffect> effect) {
  if (dead || !effect || !effect->effect) co_return;
  const Item2::Effect& e = *effect->effect;
  std::vector<engine::Ref<Status>> targets;
  switch (e.target) {
    case Item2::Effect::Target::allEnemies:
      targets = GetAllEnemyStats();
      break;
    case Item2::Effect::Target::enemy:
      targets.push_back(stats);
      break;
    case Item2::Effect::Target::player:
      targets.push_back(ThePlayerStatus());
      break;
    default:
      break;
  }
  const int v = engine::RoundToEven(e.value);
  const engine::Ref<Status> player = ThePlayerStatus();
  using Type = Item2::Effect::Type;
  using Math = Item2::Effect::MathematicalType;
  for (const engine::Ref<Status>& target : targets) {
    Status* t = target.Get();
    if (!t) continue;
    auto gain = [&](StatusEffect::Type kind, Math math) {
      t->AddStatusEffect(kind, static_cast<float>(v), math);
    };
    switch (e.type) {
      case Type::Damage:
        // A value of 5 is passed as -5, with the player's status as the source of the blow.
        t->Attack(player, -v, nullptr);
        break;
      case Type::Block:
        t->ChangeArmor(static_cast<float>(v), Math::summative);
        break;
      case Type::HP:
        t->ChangeHealth(v, engine::Ref<Item2>());
        break;
      case Type::AP:
        // Action points go to the player whichever status is the target.
        if (Player* p = engine::World::FindObjectOfType<Player>()) p->ChangeAP(v);
        break;
      case Type::Poison:
        // Poison and spikes follow the effect's own way of combining values, whereas the other
        // status kinds below are always added.
        gain(StatusEffect::Type::poison, e.mathematicalType);
        break;
      case Type::Spikes:
        gain(StatusEffect::Type::spikes, e.mathematicalType);
        break;
      case Type::Regen:
        gain(StatusEffect::Type::regen, Math::summative);
        break;
      case Type::Haste:
        gain(StatusEffect::Type::haste, Math::summative);
        break;
      case Type::Slow:
        gain(StatusEffect::Type::slow, Math::summative);
        break;
      case Type::Rage:
        gain(StatusEffect::Type::rage, Math::summative);
        break;
      case Type::Weak:
        gain(StatusEffect::Type::weak, Math::summative);
        break;
      case Type::ToughHide:
        gain(StatusEffect::Type::toughHide, Math::summative);
        break;
      case Type::Dodge:
        gain(StatusEffect::Type::dodge, Math::summative);
        break;
      default:
        break;
    }
  }
  if (auto* anim = positionAnimator.Get()) anim->Play(kBuffState);
  co_await engine::WaitSeconds{0.1f};
}

void Enemy::HurtAnimation() {
  // Starts the clip from its beginning, so a second hit during the animation shows again.
  if (auto* anim = positionAnimator.Get()) anim->Play(kHurtState, 0, 0);
}

float Enemy::GetClipLength(engine::Animator* animator, const std::string& clipName) {
  // A negative length stands for "no animator"; WaitForClip treats every length that is not above
  // 0 as a missing clip.
  return animator ? animator->GetClipLength(clipName) : -1.0f;
}

void Enemy::SetEnemyPosition(Enemy* enemy) {
  if (!enemy) return;
  const GameManager* gm = GameManager::Instance.Get();
  engine::Vec3 p =
      gm && gm->spawnPosition ? gm->spawnPosition->position() : enemy->transform()->position();
  p.z = 1;
  const engine::BoxCollider2D* box = enemy->gameObject()->GetComponent<engine::BoxCollider2D>();
  // Slightly smaller than the collider, so neighbours may stand close without counting as
  // overlapping.
  const engine::Vec2 size = box ? box->size() * 0.9f : engine::Vec2{0.9f, 0.9f};
  // Walk left until the spot holds no other enemy's visual; a long row of enemies ends the walk.
  for (int step = 0; step < 1000; ++step) {
    // The step comes before the test, so the enemy ends up at least a sixth of a unit left of the
    // starting point. A thousand steps cover about 167 units.
    p.x -= 1.0f / 6.0f;
    bool taken = false;
    for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapBoxAll({p.x, p.y}, size, 0)) {
      engine::GameObject* g = hit->gameObject();
      // The enemy's own collider is skipped; otherwise it would find itself at every step near its
      // old place.
      if (g != enemy->gameObject() && g->CompareTag("InteractiveVisual")) taken = true;
    }
    if (!taken) break;
  }
  enemy->transform()->SetPosition(p);
}

// ---- Death and flight ---------------------------------------------------------------------------

engine::Routine Enemy::WaitForClip(const std::string& clipName, float divisor) {
  const float length = GetClipLength(positionAnimator.Get(), clipName);
  // A missing clip only shortens the wait to the next frame.
  if (length > 0) {
    // The divisor stretches or shortens the wait: a clip of 0.6 seconds with 0.3, as RunAway
    // passes, waits 2 seconds.
    co_await engine::WaitSeconds{length / divisor};
  } else {
    co_await engine::NextFrame{};
  }
}

void Enemy::RemoveStatusAndIntents() {
  for (const IntentIcon& icon : intentIcons_)
    if (icon.object) engine::Destroy(icon.object.Get());
  intentIcons_.clear();
  // The holder was moved under the background canvas at the first frame, so destroying the enemy
  // would leave it behind.
  if (engine::GameObject* holder = enemyIntentParent.Get()) engine::Destroy(holder);
  if (Status* s = stats.Get()) engine::Destroy(s->gameObject());
}

// Handles the death in order: death effects, rewards and experience, the animation, the flight of
// the remaining cowards, and last the report to the director. The object is kept until the end
// because the routine reads its position and fields throughout.
engine::Routine Enemy::Die() {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  // Switched off before anything is spawned, so the dying enemy's collider does not block a place
  // for the enemies made below.
  if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  if (auto* progress = engine::World::FindObjectOfType<MetaProgressSaveManager>())
    progress->FindNewItem(gameObject());
  GameFlowManager* flow = FindFlow(gameFlowManager);
  // A copy, since the loop waits for physics steps while it walks the list.
  const auto effects = onDeathEffects;
  for (const auto& death : effects) {
    if (!death) continue;
    std::vector<engine::Ref<Enemy>> made;
    // New enemies stand beside the player's figure.
    Player* hero = engine::World::FindObjectOfType<Player>();
    engine::Transform* under = hero ? hero->transform()->parent() : transform()->parent();
    if (death->type == OnDeathEffect::Type::summonOnKill) {
      for (const auto& prefab : death->objs) {
        // Lets the previous enemy's collider register before the next one looks for a free place.
        co_await engine::NextFixedStep{};
        if (!prefab) continue;
        engine::GameObject* g = engine::Instantiate(*prefab, transform()->position(), 0.0f, under);
        if (Enemy* e = g ? g->GetComponent<Enemy>() : nullptr) {
          made.emplace_back(e);
          SetEnemyPosition(e);
        }
      }
    } else if (death->type == OnDeathEffect::Type::changeBadger) {
      if (death->objs.empty() || !death->objs.front()) break;
      for (Enemy* badger : engine::World::FindObjectsOfType<Enemy>()) {
        // `displayName` can end in a space left by GetRealName, and the names may differ in case,
        // hence the trim and the loose comparison.
        if (badger->dead ||
            !engine::EqualsIgnoreCase(engine::Trim(badger->displayName), "honey badger"))
          continue;
        engine::GameObject* g =
            engine::Instantiate(*death->objs.front(), badger->transform()->position(), 0.0f, under);
        Enemy* e = g ? g->GetComponent<Enemy>() : nullptr;
        if (e) {
          // Has to be off before the new enemy's first frame, or SetUpNumbers would overwrite the
          // health carried over here. A badger with 12 of 20 health turns into an enemy with 24 of
          // 40.
          e->setHealthToStats = false;
          if (e->stats && badger->stats) {
            e->stats->health = badger->stats->health * 2;
            e->stats->maxHealth = badger->stats->maxHealth * 2;
          }
          made.emplace_back(e);
        }
        // Destroyed directly and not through Die, so the replaced badger gives neither experience
        // nor rewards here.
        engine::Destroy(badger->gameObject());
      }
    }
    // During the enemies' turn the new enemies get no intention here. Otherwise each starts the
    // routine on itself, so it does not depend on this dying object.
    if (!flow || flow->battlePhase != GameFlowManager::BattlePhase::enemyTurn)
      for (const auto& e : made)
        if (e) e->StartRoutine(e->SetIntention());
  }
  if (GameManager* gm = FindDirector(gameManager))
    gm->rewardItems.insert(gm->rewardItems.end(), rewardItems.begin(), rewardItems.end());
  // Summoned enemies carry 0 experience and so show no number.
  if (xp >= 1) {
    if (Player* p = engine::World::FindObjectOfType<Player>()) p->AddExperience(xp);
    ShowExperience();
  }
  if (SoundManager* sound = SoundManager::main())
    sound->PlaySFXPitched(kDieSound, engine::Random::Range(0.9f, 1.1f));
  if (auto* anim = positionAnimator.Get()) anim->Play(kDieState);
  RemoveStatusAndIntents();
  co_await engine::EndOfFrame{};
  // With only cowards left, all living enemies switch to flight. The frame end before this lets
  // the removals above take effect first, and SetIntention repeats the check for later picks.
  if (flow && !flow->IsLivingNonCoward())
    for (Enemy* e : engine::World::FindObjectsOfType<Enemy>())
      if (!e->dead) e->ChangeIntention(Attack::Type::runAway);
  co_await engine::EndOfFrame{};
  co_await WaitForClip("enemyPos_die", 1.0f);
  // Reported only after the death clip, while the position can still be read.
  if (GameManager* gm = FindDirector(gameManager)) gm->OnEnemyDie(transform()->position());
  engine::Destroy(gameObject());
}

void Enemy::ShowExperience() {
  if (!damageIndicatorPrefab) return;
  engine::GameObject* primary = engine::World::FindWithTag("PrimaryCanvas");
  auto* canvas = primary ? primary->GetComponentInChildren<engine::Canvas>(true) : nullptr;
  // Uses the damage number's template for experience. Without a primary canvas the number is made
  // with no parent.
  engine::GameObject* number = engine::Instantiate(*damageIndicatorPrefab, transform()->position(),
                                                   0.0f, canvas ? canvas->transform() : nullptr);
  if (!number) return;
  Status::SetIndicatorText(number, "xp + " + std::to_string(xp),
                           engine::Color{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1});
  if (auto* body = number->GetComponentInChildren<engine::Rigidbody2D>(true)) {
    // A small upward speed without gravity makes the number drift up slowly where it would
    // otherwise fall, and the slowed animation keeps it visible longer.
    body->SetVelocity({0, engine::Random::Range(0.5f, 0.8f)});
    body->SetGravityScale(0);
  }
  if (auto* anim = number->GetComponentInChildren<engine::Animator>(true)) anim->speed = 0.3f;
}

// Leaves the fight without going through Die, so there are no rewards, no death effects and no
// call to OnEnemyDie.
engine::Routine Enemy::RunAway() {
  xp = 0;
  // Set before the first wait, so target lists and OnFrame pass over this enemy while its clip is
  // still playing.
  dead = true;
  if (auto* anim = positionAnimator.Get()) anim->Play(kRunAwayState);
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kDieSound);
  RemoveStatusAndIntents();
  co_await engine::EndOfFrame{};
  co_await WaitForClip("enemyPos_runAway", 0.3f);
  engine::Destroy(gameObject());
}

}  // namespace game
