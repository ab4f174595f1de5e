// The engine system that gets UI ready to draw: canvases placed, layouts rebuilt.
#pragma once

#include "engine/core/Engine.h"

namespace engine {

/// Runs in the layout phase of every frame (after late steps, before rendering): places the root
/// screen-space canvases over the screen, notices changed layout settings, and runs the layout
/// pass when anything asked for one. Created by the engine for every Engine instance.
class UILayoutSystem final : public System {
 public:
  void Layout() override;
};

}  // namespace engine
