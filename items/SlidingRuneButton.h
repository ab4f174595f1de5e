// One direction button of a sliding-rune item.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class GameFlowManager;
class Item2;
class Satchel;
class SlidingRune;

/// A child of a sliding-rune item, shown by its rune while the item lies in the grid. It takes
/// its references at its first frame and takes presses; what a press should do is not decided,
/// so a press is logged and changes nothing.
class SlidingRuneButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<Satchel> satchel;
  /// Saved with the run.
  engine::Vec2 direction;
  engine::Ref<GameFlowManager> gameFlowManager;
  /// The nearest above it.
  engine::Ref<SlidingRune> slidingRune;
  /// The nearest above it.
  engine::Ref<Item2> myItem;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
