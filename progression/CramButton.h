// One cram button of the Satchel character's backpack, with its rising energy cost.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
class FieldVisitor;
class Label;
class Transform;
class WorldLabel;
}  // namespace engine

namespace game {

class GameFlowManager;
class Satchel;

/// A button on the Satchel backpack whose every use in a combat costs one action point more
/// than the last; the combat flow makes them free again at the end of every combat. Lives with
/// its scene object.
class CramButton : public engine::Component,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  /// Every cram button's cost becomes 0 and is shown again.
  static void ResetAllCramButtonCosts();

  /// The tap: nothing while the player's action or the enemy turn runs; outside the player's
  /// turn the cost is only shown again; in it the player pays the cost in action points and the
  /// next use costs one more, or, short of points, hears "gm15".
  void Tap();

  void OnPointerClick(engine::PointerEventData& e) override;
  /// Wiggles ("cramWiggle").
  void OnPointerEnter(engine::PointerEventData& e) override;
  /// Ends the satchel's cram highlights and stands still ("cramStatic").
  void OnPointerExit(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<engine::Animator> animator;
  engine::Ref<Satchel> satchel;
  /// Designer data; no rule reads it.
  engine::Vec2 cramDirection;
  /// Holds the cost badge; hidden while the cost is 0.
  engine::Ref<engine::Transform> energyTransform;
  /// The energy the next use costs.
  int32_t currentEnergyCost = 0;

 protected:
  void OnFirstFrame() override;

 private:
  void ShowCost();
  void Play(const std::string& state);
};

}  // namespace game
