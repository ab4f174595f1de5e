// The combatant status: health, armour and status-effect badges of the player or of one enemy,
// with the small bar that shows them and the game events a combatant raises.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/Item2Types.h"
#include "items/StatusEffect.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class Image;
class Label;
class Slider;
class Template;
}  // namespace engine

namespace game {

class Enemy;
class GameFlowManager;
class GameManager;
class ITalent;
class Item2;

/// The fighting state of one combatant. The player has one (`Player.stats`), every enemy its own
/// (`Enemy.stats`); both come from the combatant's template. Every change of health, armour or
/// status-effect stacks in the game goes through this component, and it raises the game events
/// that concern a combatant (attacked, damaged, a kill, the player's coming death) through the
/// combat flow's single entry.
///
/// The status object follows its owner (`parent`) on screen and destroys itself once the owner is
/// gone; an enemy's death or flight routine destroys it earlier. Armour and badges live for one
/// combat (EndCombat clears them); only the player's health and maximum health are saved, by the
/// run save, under their own keys.
///
/// Amounts given to the change operations are signed changes: negative for damage or loss,
/// positive for healing or gain. Health stays within 0..maxHealth (SetMaxHP alone may leave it
/// above until the next change) and armour within 0..999.
class Status : public engine::Component {
 public:
  using MathematicalType = Item2Types::Effect::MathematicalType;

  Status();
  ~Status() override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  /// Designer: the owner (player figure or enemy object); the status follows it and dies with it.
  engine::Ref<engine::GameObject> parent;
  /// The owner's Enemy component, taken at the first frame; unset for the player.
  engine::Ref<Enemy> enemyScript;
  /// Designer: the shield icon's image; no operation reads it.
  engine::Ref<engine::Image> icon;
  /// Designer: plays "beginShield" and "endShield".
  engine::Ref<engine::Animator> iconAnimator;
  /// Designer: shows "health/maxHealth".
  engine::Ref<engine::Label> healthText;
  /// Designer: shows the armour; its object is shown only while armour is above 0.
  engine::Ref<engine::Label> armorText;
  /// Designer: health divided by maximum health.
  engine::Ref<engine::Slider> healthSlider;
  /// Designer: the floating number spawned by every change.
  std::shared_ptr<engine::Template> damageIndicator;
  int32_t health = 10;
  int32_t maxHealth = 10;
  /// Set to the player's health at the player status's first frame; nothing reads it.
  int32_t maxHealthBeforeItems = 10;
  /// Block: absorbs blockable damage first.
  int32_t armor = 0;
  /// Designer: parent of the badges; child order is the order badges are scanned and ticked.
  engine::Ref<engine::GameObject> statusEffects;
  /// Designer: template of one badge (carries a StatusEffect).
  std::shared_ptr<engine::Template> statusEffectPrefab;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  /// Talent service, taken from the service core at creation; not owned, not read here.
  ITalent* _talent = nullptr;

  // Health.

  /// Sets maxHealth and refreshes the bar; health itself is left as it is.
  void SetMaxHP(int amount);
  /// Sets health (clamped) and refreshes the bar; an enemy re-checks its poison sickness.
  void SetHealth(int amount);
  void ClampHealth();
  /// Blockable form: unless the item is piercing, armour absorbs first and only the rest reaches
  /// the direct form.
  void ChangeHealth(int amount, bool blockable, engine::Ref<Item2> attackingItem);
  /// Direct form: feedback, statistics, the damage and kill events, the change, and an enemy's
  /// death when its health reaches 0.
  void ChangeHealth(int amount, engine::Ref<Item2> attackingItem);

  // Armour.

  /// Changes the armour by the ceiling of `amount` (of armour × amount when multiplicative).
  void ChangeArmor(float amount, MathematicalType type);
  /// Drops the armour to 0 and clears the shield display.
  void EndArmor();

  // Attacks.

  /// An attack on this status: the attacked event, dodge, spikes, tough hide, then blockable
  /// damage of min(amount, 0). `attacker` and `attackingItem` may be null. Ignored without a badge
  /// row.
  void Attack(engine::Ref<Status> attacker, int amount, engine::Ref<Item2> attackingItem);
  /// Heals the attacker by the damage that gets past this status's armour (nothing when this
  /// status can dodge), then attacks.
  void Vampire(engine::Ref<Status> attacker, int amount, engine::Ref<Item2> attackingItem);

  // Status effects.

  /// The single way to change stacks: adds, merges into or removes the badge of `type`. A value
  /// rounds half to even; a negative value removes stacks (`kUnset` clears the kind).
  /// Multiplicative values scale the stacks already held. Keeps at most one badge per kind.
  void AddStatusEffect(StatusEffect::Type type, float value, MathematicalType mathematicalType);
  /// Stacks of the first badge of that kind; `kUnset` when there is none or no badge row.
  int GetStatusEffectValue(StatusEffect::Type type) const;
  /// The badges in row order.
  std::vector<engine::Ref<StatusEffect>> Badges() const;
  /// Calls `f(StatusEffect&)` for each badge in row order, without making the list.
  template <class F>
  void ForEachBadge(F&& f) const {
    const engine::GameObject* row = statusEffects.Get();
    if (!row) return;
    for (engine::Transform* child : row->transform()->children()) {
      engine::GameObject* g = child->gameObject();
      if (g->IsDestroyed()) continue;
      if (auto* badge = g->GetComponent<StatusEffect>()) f(*badge);
    }
  }
  /// Switches an enemy's intent to poison sickness when its poison will kill it, and back when not.
  void ConsiderPoisonSickness(engine::Ref<Enemy> enemy);

  // Turn boundaries.

  /// Turn start: regeneration heals, fire attacks, every other kind but poison decays by one.
  engine::Routine NextTurn();
  /// Turn end: poison deals its stacks and decays by one.
  engine::Routine TurnEnd();
  /// Destroys every badge and clears the armour.
  void EndCombat();

  /// The bar shows health and maximum health as text and as the slider's fraction.
  void RefreshBar();

  /// Writes the text (and the colour, when given) of a floating number made from a
  /// `damageIndicator` template, whose text is a canvas label or a world label.
  static void SetIndicatorText(engine::GameObject* number, const std::string& text,
                               std::optional<engine::Color> color);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  static engine::Routine NextTurnRoutine(engine::Ref<Status> self);
  static engine::Routine TurnEndRoutine(engine::Ref<Status> self);

  /// Whether the owner is an enemy: true once the owner's Enemy was found, even after it is gone.
  bool OwnedByEnemy() const;
  /// The owner's Enemy while it exists (taken from the owner if the first frame has not run).
  engine::Ref<Enemy> OwnerEnemy() const;
  bool PlayerIsDead() const;
  GameFlowManager* Flow();
  void RaiseEvent(Item2Types::Trigger::ActionTrigger trigger, engine::Ref<Item2> item,
                  std::vector<engine::Ref<Status>> stats);
  void ShowArmor();
  void PlayPlayerHurt() const;
  /// One floating number from `damageIndicator` at `point` under the primary canvas.
  void SpawnIndicator(engine::Vec3 point, const std::string& text,
                      std::optional<engine::Color> color, engine::Vec2 velocity,
                      std::optional<float> gravityScale) const;
  engine::Vec3 OwnerPoint() const;
  engine::Vec3 ArmorTextPoint() const;
  engine::Ref<StatusEffect> FirstBadge(StatusEffect::Type type) const;
  void RemoveBadge(engine::Ref<StatusEffect> badge);
};

}  // namespace game
