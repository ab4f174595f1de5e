/*
 * Turns the attack an enemy has announced into localised text and shows it on a card while the
 * icon is held. Pointer events only set the hold flags or end the hold; the per-frame update adds
 * up the time and creates the card once the delay has passed. The new card is handed this
 * component, whose description method picks a text key by attack kind and fills in a number from
 * the enemy's current status. Release, exit and destruction of the icon all go through the same
 * card removal, so the timer and the card reference are cleared together.
 */
#include "combat/EnemyActionPreview.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/RequiredReference.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextEa14{engine::ContentKind::TextKey, "ea14"};
const engine::ContentName kTextEa18{engine::ContentKind::TextKey, "ea18"};
const engine::ContentName kTextEa4{engine::ContentKind::TextKey, "ea4"};
const engine::ContentName kTextEa19{engine::ContentKind::TextKey, "ea19"};

// The card a held icon shows; --check-content names an icon template without one.
const engine::RequiredReference kNeedsCard{"EnemyActionPreview", "cardPrefab"};

}  // namespace

PD_REGISTER_COMPONENT(EnemyActionPreview) {}

namespace {

using AttackType = Enemy::Attack::Type;

constexpr engine::ContentKind kTextKey = engine::ContentKind::TextKey;

// Each key is declared for the content check.
struct DescriptionRow {
  AttackType type;
  engine::ContentName key;
  // Used when the attack targets all enemies. The selfDestruct row repeats its single key here, so
  // its text is the same for either target.
  engine::ContentName allEnemiesKey;
};

// The kinds whose description is one key with "/x" filled by a number.
const DescriptionRow kRows[] = {
    {AttackType::attack, {kTextKey, "ea1"}, {kTextKey, "ea1a"}},
    {AttackType::block, {kTextKey, "ea2"}, {kTextKey, "ea2a"}},
    {AttackType::poison, {kTextKey, "ea5"}, {kTextKey, "ea5a"}},
    {AttackType::spikes, {kTextKey, "ea8"}, {kTextKey, "ea8a"}},
    {AttackType::regen, {kTextKey, "ea7"}, {kTextKey, "ea7a"}},
    {AttackType::summon, {kTextKey, "ea12"}, {kTextKey, "ea12a"}},
    {AttackType::pass, {kTextKey, "ea4"}, {kTextKey, "ea4a"}},
    {AttackType::heal, {kTextKey, "ea3"}, {kTextKey, "ea3a"}},
    {AttackType::vampire, {kTextKey, "ea13"}, {kTextKey, "ea13a"}},
    {AttackType::burn, {kTextKey, "ea6"}, {kTextKey, "ea6a"}},
    {AttackType::dodge, {kTextKey, "ea9"}, {kTextKey, "ea9a"}},
    {AttackType::slow, {kTextKey, "ea10"}, {kTextKey, "ea10a"}},
    {AttackType::weak, {kTextKey, "ea11"}, {kTextKey, "ea11a"}},
    {AttackType::rage, {kTextKey, "ea17"}, {kTextKey, "ea17a"}},
    {AttackType::haste, {kTextKey, "ea16"}, {kTextKey, "ea16a"}},
    {AttackType::selfDestruct, {kTextKey, "ea15"}, {kTextKey, "ea15"}},
};

}  // namespace

void EnemyActionPreview::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "timeToDisplayCard", timeToDisplayCard, engine::kRunTimeOnly);
  engine::Field(v, "cardPrefab", cardPrefab);
  engine::Field(v, "displayName", displayName);
  engine::Field(v, "startDown", startDown, engine::kRunTimeOnly);
}

// Kinds with their own wording return from the switch; the others are looked up in `kRows`, and a
// kind in neither gives "". The status is read at the time of the call, so the number follows
// stacks gained or lost since the power was rolled.
std::string EnemyActionPreview::GetAttackDescription() const {
  const Enemy::Attack* attack = myAttackReference.get();
  if (!attack) return "";
  // Without an enemy or status every stack counts as 0, which leaves the rolled power unchanged.
  const Status* own = enemy ? enemy->stats.Get() : nullptr;
  // A negative stack value is raised to 0, so negative weakness cannot add damage.
  auto stack = [own](StatusEffect::Type type) {
    return own ? std::max(0, own->GetStatusEffectValue(type)) : 0;
  };
  const int power = attack->currentPower;
  switch (attack->type) {
    case AttackType::curse: {
      std::string text = LanguageManager::TextOf(kTextEa14);
      // Appends one translated name per curse template, each after a space; null entries are
      // skipped.
      for (const auto& curse : *attack->prefabs)
        if (curse)
          text.append(" ").append(LanguageManager::TextOf(Item2::GetDisplayName(curse->name())));
      return text;
    }
    case AttackType::poisonSickness:
      return LanguageManager::TextOf(kTextEa18).append(" ").append(
          LanguageManager::TextOf(kTextEa4));
    case AttackType::runAway:
      return LanguageManager::TextOf(kTextEa19);
    default:
      break;
  }
  const auto row =
      std::find_if(std::begin(kRows), std::end(kRows),
                   [attack](const DescriptionRow& r) { return r.type == attack->type; });
  if (row == std::end(kRows)) return "";
  int number = power;
  // The sum stops at 0. Power 5 with 3 rage and 2 weakness gives 6; with 3 rage and 10 weakness it
  // would be -2 and shows 0. Blocks work the same way with haste and slowness, and other kinds
  // show the rolled power.
  if (attack->type == AttackType::attack || attack->type == AttackType::selfDestruct)
    number = std::max(0, power + stack(StatusEffect::Type::rage) - stack(StatusEffect::Type::weak));
  else if (attack->type == AttackType::block)
    number =
        std::max(0, power + stack(StatusEffect::Type::haste) - stack(StatusEffect::Type::slow));
  const bool everyEnemy = attack->target == Item2::Effect::Target::allEnemies;
  const std::string text = LanguageManager::TextOf(everyEnemy ? row->allEnemiesKey : row->key);
  return engine::ReplaceAll(text, "/x", std::to_string(number));
}

// Resetting the reference lets the next hold create a card, since `OnFrame` does so only while
// `previewCard` is empty.
void EnemyActionPreview::RemoveCard() {
  if (previewCard) engine::Destroy(previewCard.Get());
  previewCard.Reset();
  timeToDisplayCard = 0;
}

void EnemyActionPreview::OnPointerDown(engine::PointerEventData&) {
  // Set here as well as on enter, so a press counts even if no enter event came before it.
  over_ = true;
  startDown = true;
  timeToDisplayCard += engine::Time::deltaTime();
}

void EnemyActionPreview::OnPointerUp(engine::PointerEventData&) {
  // A touch that ends stops the hold, even where the pointer does not leave the icon.
  RemoveCard();
  // `over_` stays true, as the pointer may still rest on the icon; clearing `startDown` is what
  // stops the timer.
  startDown = false;
}

void EnemyActionPreview::OnPointerEnter(engine::PointerEventData&) { over_ = true; }

void EnemyActionPreview::OnPointerExit(engine::PointerEventData&) {
  over_ = false;
  RemoveCard();
  // Coming back with the pointer still pressed does not resume the hold: entering sets only
  // `over_`, so a new press is needed.
  startDown = false;
}

void EnemyActionPreview::OnFrame() {
  // Returns at once so that the hold logic does not run for an icon being destroyed.
  if (!enemy) {
    engine::Destroy(gameObject());
    return;
  }
  if (!over_ || !startDown) return;
  timeToDisplayCard += engine::Time::deltaTime();
  // With frames of 0.25 s, the press adds 0.25 and the next update reaches 0.5, which passes 0.3
  // and shows the card. The `previewCard` test prevents another card on each later frame of the
  // same hold.
  if (timeToDisplayCard > kCardDelay && !previewCard) ShowCard();
}

// The card is parented to the canvas, not to the icon, so it has to be removed explicitly.
void EnemyActionPreview::OnDestroy() { RemoveCard(); }

void EnemyActionPreview::ShowCard() {
  if (!cardPrefab) return;
  engine::GameObject* primary = engine::World::FindWithTag("PrimaryCanvas");
  // Without a tagged canvas the card is still created, but with no parent.
  engine::Canvas* canvas = primary ? primary->GetComponentInChildren<engine::Canvas>() : nullptr;
  previewCard = engine::Instantiate(*cardPrefab, engine::Vec3{0, 0, 0}, 0.0f,
                                    canvas ? canvas->transform() : nullptr);
  Card* card = previewCard ? previewCard->GetComponentInChildren<Card>(true) : nullptr;
  // If the template has no Card, the object stays in `previewCard`, so ending the hold still
  // destroys it.
  if (card)
    card->GetDescriptions(this, gameObject(), false);
  else
    engine::Log::Error("EnemyActionPreview: the card template " + cardPrefab->path() +
                       " has no Card");
}

}  // namespace game
