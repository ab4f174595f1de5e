// The older gold pile that some item templates still carry: an amount with its world text, and
// its merge into another such pile.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class WorldLabel;
}  // namespace engine

namespace game {

class ItemMovement;

/// The legacy gold pile, replaced by StackableItem but kept for the templates that carry it. At
/// its first frame it starts Combine: after the frame's end and one physics step it merges into
/// the first other live pile that is not merging itself, or stays when there is none. A merged
/// pile destroys its own object. Each frame it keeps its amount text upright and shows it only
/// while the pile stands still.
class Gold : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The merge: the pile takes the other pile's place while its preview copy slides over (speed
  /// 12), then hands its amount over and goes.
  engine::Routine Combine();

  engine::Ref<engine::WorldLabel> goldAmountText;
  engine::Ref<ItemMovement> itemMovement;
  int32_t amount = 1;
  bool combining = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
