// The small visual that shows mana travelling along a path of backpack cells.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

/// On the root of the combat flow's `manaFlowPrefab`. The mana network makes one visual per stone
/// that gives or takes mana and starts `FlowManaAnimation` on it; the visual then walks its path
/// and destroys its own object. The mana has already changed when the visual starts: it only
/// shows the flow. Visuals run independently of the combat flow, so its routine stops leave
/// them alone, and several may travel at once.
class ManaFlow : public engine::Component {
 public:
  ManaFlow();
  ~ManaFlow() override;

  /// Walks the points of `vecs` from the last to the first, at most 10 units per second in the
  /// plane, landing on each at depth 0; then waits 0.5 s and destroys its own object.
  engine::Routine FlowManaAnimation(std::vector<engine::Vec2> vecs);
};

}  // namespace game
