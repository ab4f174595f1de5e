// The lock over the character that prize tokens unlock: a progress bar of the tokens held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
}  // namespace engine

namespace game {

/// A plain component of the main-menu window's template, on the lock overlay.
class GroupTote1PrizeLock final : public engine::Component {
 public:
  /// The tokens that unlock the character.
  static constexpr int kCost = 30;

  /// The button on the overlay's own object; null when it has none.
  engine::Button* Button() const;
  /// Enough tokens (above 29) show `DailyUnlock` and hide the bar; fewer show the bar, filled to
  /// amount / 30, with "amount/30" in the first text below `TxtAmount`.
  void SetAmount(int amount);

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> ProgBg;
  engine::Ref<engine::Image> ProgFill;
  engine::Ref<engine::GameObject> DailyUnlock;
  engine::Ref<engine::GameObject> TxtAmount;
};

}  // namespace game
