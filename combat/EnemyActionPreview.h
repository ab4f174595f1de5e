// One intent icon above an enemy: the attack it announces and the card shown while it is held.
#pragma once

#include <memory>
#include <string>

#include "combat/Enemy.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

/// On the intent icon template; the enemy sets `enemy` and `myAttackReference` when it builds the
/// icon. The icon destroys itself once its enemy is gone. A press held on it for more than 0.3 s
/// shows the attack's card under the primary canvas; the card goes when the pointer is released
/// or leaves the icon, and with the icon.
class EnemyActionPreview : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  /// Seconds a press must be held before the card shows.
  static constexpr float kCardDelay = 0.3f;

  void Describe(engine::FieldVisitor& v) override;

  /// The localised description of the attack, its number filled as the icon shows it (rage and
  /// weakness on attacks and self-destructs, haste and slowness on blocks). "" without an attack.
  std::string GetAttackDescription() const;
  /// Destroys the card if shown; `timeToDisplayCard` back to 0.
  void RemoveCard();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

  engine::Ref<Enemy> enemy;
  float timeToDisplayCard = 0;
  std::shared_ptr<engine::Template> cardPrefab;
  engine::Ref<engine::GameObject> previewCard;
  /// No operation reads it.
  std::string displayName;
  std::shared_ptr<Enemy::Attack> myAttackReference;
  /// From a press on the icon until the pointer is released or leaves it.
  bool startDown = false;

 protected:
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ShowCard();
  bool over_ = false;
};

}  // namespace game
