// The badge of one status-effect kind on a combatant's status bar, the eleven kinds, and the
// record the legacy item uses to hand status effects out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerStay.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class Sprite;
class Template;
}  // namespace engine

namespace game {

/// One badge in a status's badge row: an icon chosen by kind and the number of stacks. Badges are
/// made from the status's badge template by Status::AddStatusEffect when a kind first gets stacks,
/// and destroyed when their value falls to 0 or below (by AddStatusEffect or the turn ticks) or
/// when combat ends. Their value changes only through the status.
///
/// While the pointer rests on a badge (and is not held down) for more than 0.3 s, the badge shows
/// a description card of its kind; the card goes when the pointer leaves, is pressed, or the
/// badge dies.
class StatusEffect : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerStayHandler {
 public:
  /// The eleven kinds, stored as 32-bit integers.
  PD_NESTED_ENUM(Type, int32_t, poison = 0, regen = 1, spikes = 2, rage = 3, weak = 4, haste = 5,
                 slow = 6, freeze = 7, fire = 8, dodge = 9, toughHide = 10);
  static constexpr int kTypeCount = 11;

  /// A status effect that the legacy item hands out (designer-editable).
  struct StatusEffectToAdd {
    PD_NESTED_ENUM(Target, int32_t, player = 0, enemy = 1, allEnemies = 2);
    PD_NESTED_ENUM(Useage, int32_t, active = 0, passive = 1);

    StatusEffectToAdd() = default;
    /// Remembers `value` as the starting value too.
    StatusEffectToAdd(Target target, Type statusEffectType, int value);

    Target target = Target::player;
    Type statusEffectType = Type::poison;
    int32_t value = 0;
    Useage useage = Useage::active;
    int32_t startingValue = 0;

    void Describe(engine::FieldVisitor& v);
  };

  StatusEffect();
  ~StatusEffect() override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  /// Designer: one icon per kind, indexed by the kind's value.
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  Type type = Type::poison;
  /// The number of stacks.
  int32_t value = 0;
  /// Designer: template of the description card.
  std::shared_ptr<engine::Template> cardPrefab;
  /// The description card while it is shown.
  engine::Ref<engine::GameObject> previewCard;
  /// Seconds the pointer has rested on the badge.
  float timeToDisplayCard = 0;
  /// No operation reads it.
  std::string displayName = "Attack";
  /// The badge's own animator, taken at its first frame.
  engine::Ref<engine::Animator> animator;

  /// Shows `value` on the badge's text and pulses the badge.
  void UpdateValue();
  /// Destroys the description card if shown and restarts the rest timer.
  void RemoveCard();

  /// Text keys of a kind's name ("se1") and description ("se1d"); not in kind order.
  static std::string NameKey(Type type);
  static std::string DescriptionKey(Type type);
  /// The card's line: the name, ". ", and the description with "/x" replaced by the stacks (by 50
  /// for tough hide, whose halving is shown as a percentage).
  std::string DescriptionLine() const;

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerStay(engine::PointerEventData& e) override;

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void ShowCard();
};

}  // namespace game
