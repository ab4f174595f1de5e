/*
 * Runs a status badge: its icon, its stack number and the description card that appears when the
 * pointer rests on it. The badge's kind indexes both the sprite list and a table of text keys,
 * from which the card's line is built. The first frame picks the icon and shows the stacks; after
 * that, a changed value appears only once UpdateValue is called. Pointer events share a rest timer
 * and a card reference, and leaving, pressing or destroying the badge clears both through
 * RemoveCard.
 */
#include "items/StatusEffect.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kPulseUpState{engine::ContentKind::AnimatorState, "AP_PulseUp"};
}  // namespace

using engine::EnumInfo;
using engine::Field;
using engine::FieldVisitor;

namespace {

constexpr float kCardDelay = 0.3f;

// Name and description keys by kind, declared for the content check; the table does not follow
// the kinds' order. A description's key is its name's key with "d" added.
struct KindTexts {
  engine::ContentName name;
  engine::ContentName description;
};
constexpr engine::ContentKind kTextKey = engine::ContentKind::TextKey;
// Rows are looked up by the kind's numeric value, so they must stay in enum order even though the
// key numbers jump: rage is 3 and reads the fourth row, "se6".
const std::array<KindTexts, StatusEffect::kTypeCount> kKindTexts{{
    {{kTextKey, "se1"}, {kTextKey, "se1d"}},
    {{kTextKey, "se2"}, {kTextKey, "se2d"}},
    {{kTextKey, "se3"}, {kTextKey, "se3d"}},
    {{kTextKey, "se6"}, {kTextKey, "se6d"}},
    {{kTextKey, "se7"}, {kTextKey, "se7d"}},
    {{kTextKey, "se4"}, {kTextKey, "se4d"}},
    {{kTextKey, "se5"}, {kTextKey, "se5d"}},
    {{kTextKey, "se9"}, {kTextKey, "se9d"}},
    {{kTextKey, "se10"}, {kTextKey, "se10d"}},
    {{kTextKey, "se8"}, {kTextKey, "se8d"}},
    {{kTextKey, "se11"}, {kTextKey, "se11d"}},
}};

int Index(StatusEffect::Type type) { return static_cast<int>(type); }

// Must pass before a kind is cast to size_t, because a negative value would turn into a huge
// index.
bool KnownType(StatusEffect::Type type) {
  return Index(type) >= 0 && Index(type) < StatusEffect::kTypeCount;
}

}  // namespace

PD_REGISTER_COMPONENT(StatusEffect) {}

StatusEffect::StatusEffectToAdd::StatusEffectToAdd(Target target_, Type statusEffectType_,
                                                   int value_)
    : target(target_), statusEffectType(statusEffectType_), value(value_), startingValue(value_) {}

void StatusEffect::StatusEffectToAdd::Describe(FieldVisitor& v) {
  Field(v, "target", target);
  Field(v, "statusEffectType", statusEffectType);
  Field(v, "value", value);
  Field(v, "useage", useage);
  Field(v, "startingValue", startingValue);
}

StatusEffect::StatusEffect() = default;
StatusEffect::~StatusEffect() = default;

// Badges are made in play and never saved: only the designer fields come from the template.
void StatusEffect::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "sprites", sprites, engine::kNoSave);
  Field(v, "type", type, engine::kRunTimeOnly);
  Field(v, "value", value, engine::kRunTimeOnly);
  Field(v, "cardPrefab", cardPrefab, engine::kNoSave);
  Field(v, "timeToDisplayCard", timeToDisplayCard, engine::kRunTimeOnly);
  Field(v, "displayName", displayName, engine::kNoSave);
}

// The kind must be set before this runs, since the icon is chosen only here. A sprite list shorter
// than the kinds leaves the template's own image in place.
void StatusEffect::OnFirstFrame() {
  animator = gameObject()->GetComponent<engine::Animator>();
  if (KnownType(type) && static_cast<size_t>(Index(type)) < sprites.size())
    if (auto* image = gameObject()->GetComponentInChildren<engine::Image>(true))
      image->sprite = sprites[static_cast<size_t>(Index(type))];
  // Comes after the animator is fetched, so that the first display also pulses.
  UpdateValue();
}

// The card is not a child of the badge, so it has to be destroyed explicitly.
void StatusEffect::OnDestroy() { RemoveCard(); }

void StatusEffect::UpdateValue() {
  if (auto* label = gameObject()->GetComponentInChildren<engine::Label>(true))
    label->text = std::to_string(value);
  if (animator) animator->Play(kPulseUpState, 0, 0);
}

void StatusEffect::RemoveCard() {
  if (previewCard) engine::Destroy(previewCard.Get());
  // Clearing the reference lets OnPointerStay make a new card later.
  previewCard.Reset();
  timeToDisplayCard = 0;
}

// An unknown kind gives an empty key instead of reading outside the table.
std::string StatusEffect::NameKey(Type type) {
  return KnownType(type) ? kKindTexts[static_cast<size_t>(Index(type))].name.str() : "";
}

std::string StatusEffect::DescriptionKey(Type type) {
  return KnownType(type) ? kKindTexts[static_cast<size_t>(Index(type))].description.str() : "";
}

std::string StatusEffect::DescriptionLine() const {
  // Tough hide halves projectile damage: its card shows the halving as a percentage.
  const std::string x = type == Type::toughHide ? "50" : std::to_string(value);
  return LanguageManager::TextOf(NameKey(type)) + ". " +
         engine::ReplaceAll(LanguageManager::TextOf(DescriptionKey(type)), "/x", x);
}

void StatusEffect::OnPointerEnter(engine::PointerEventData&) { timeToDisplayCard = 0; }

void StatusEffect::OnPointerExit(engine::PointerEventData&) { RemoveCard(); }

void StatusEffect::OnPointerStay(engine::PointerEventData&) {
  // A held pointer is dragging or pressing something: the card would be in the way.
  if (engine::Input::GetPointer()) {
    // Also zeroes the timer on every held call, so the full delay starts again after release.
    RemoveCard();
    return;
  }
  // With calls 0.125 s apart the timer reads 0.125, 0.25, then 0.375, so the third call shows the
  // card.
  timeToDisplayCard += engine::Time::deltaTime();
  if (timeToDisplayCard > kCardDelay && !previewCard) ShowCard();
}

// The text is fixed when the card is made; stacks that change while it is shown do not alter it
// here.
void StatusEffect::ShowCard() {
  if (!cardPrefab) return;
  engine::GameObject* canvas = engine::World::FindWithTag("PrimaryCanvas");
  engine::GameObject* card = engine::Instantiate(*cardPrefab, engine::Vec3{0, 0, 0}, 0.0f,
                                                 canvas ? canvas->transform() : nullptr);
  if (!card) return;
  // Stored before the Card lookup, so a card without that component is still removed later and the
  // error is not logged again on each stay call.
  previewCard = card;
  if (Card* c = card->GetComponentInChildren<Card>(true))
    c->GetDescriptionsSimple({DescriptionLine()}, gameObject(), false);
  else
    engine::Log::Error("StatusEffect: the card template " + cardPrefab->path() + " has no Card");
}

}  // namespace game
