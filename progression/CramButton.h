// One cram button of the Satchel character's backpack, with its rising energy cost.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// A button on the Satchel backpack that crams items in its direction for energy; each use in a
/// combat costs one more action point, and the combat flow makes them free again at the end of
/// every combat. Lives with its scene object.
class CramButton : public engine::Component {
 public:
  /// Every cram button's cost becomes 0 and is shown again.
  static void ResetAllCramButtonCosts();

  void Describe(engine::FieldVisitor& v) override;

  /// Holds the cost badge; hidden while the cost is 0.
  engine::Ref<engine::Transform> energyTransform;
  /// The energy the next use costs.
  int32_t currentEnergyCost = 0;

 protected:
  void OnFirstFrame() override;

 private:
  void ShowCost();
  // TODO(cram work): the tap (pay and raise the cost, or "gm15"), the hover wiggle, and ending
  // the satchel's cram highlights (Satchel::EndCramHighlights) when the pointer leaves.
};

}  // namespace game
