// The marker component on the parent object of the backpack cells.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marks the parent of the backpack cells (tagged "GridParent"); no fields, no behaviour. It lives
/// in the game scene's backpack object from the scene template.
class GridParent : public engine::Component {};

}  // namespace game
