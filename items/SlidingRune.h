// A sliding-rune item: small direction buttons that show while the item lies in the grid.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class ItemMovement;

/// On the item's object, beside its placed-item handle; its buttons (SlidingRuneButton) are
/// children of the item and live and die with it. Once the item lies in the grid its buttons
/// are shown and take presses; nothing hides them again. What a press does is not decided, so
/// a press changes nothing, and nothing sets `used`; the combat flow clears it at every combat
/// end.
class SlidingRune : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The button objects; saved with the run.
  std::vector<engine::Ref<engine::GameObject>> slidingButtons;
  /// Of the same object, taken at the first frame.
  engine::Ref<ItemMovement> itemMovement;
  bool used = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
