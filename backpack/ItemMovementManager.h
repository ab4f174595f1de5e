// The backpack's gravity pass and puzzle check, as far as the drag and drop reads them.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// One per game scene, beside the backpack. Drags read its two flags: a pick-up is ignored and a
/// drop refused while either pass runs, so that the passes and the pointer never move items at
/// the same time.
/// TODO(gravity work): the gravity pass (CheckForMovementPublic) and the puzzle check
/// (CheckAllForValidPlacementPublic) that set these flags are not built yet; today the flags
/// change only when code sets them.
class ItemMovementManager : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The gravity pass is moving items.
  bool isRunning = false;
  /// The puzzle run variant's placement check is running.
  bool isCheckingForPuzzle = false;
};

}  // namespace game
