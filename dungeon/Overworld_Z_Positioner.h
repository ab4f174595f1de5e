// Depth-sorts an overworld figure by its height on the screen.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// After every frame's updates its object's z becomes its y, so that figures lower on the screen
/// are drawn in front of those above them.
class Overworld_Z_Positioner : public engine::Component {
 protected:
  void OnLateFrame() override;
};

}  // namespace game
