/*
 * Places the canvases, polls the active components for changed layout settings, then runs any
 * pending rebuild, in that order.
 */
#include "engine/ui/UILayoutSystem.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutSettingsCheck.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Initializing this constant runs the lambda, which registers the system without a call from
// elsewhere.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(100, [] { return std::make_unique<UILayoutSystem>(); });
  return true;
}();
}  // namespace

void UILayoutSystem::Layout() {
  for (Canvas* c : World::FindObjectsOfType<Canvas>()) c->UpdatePlacement();
  bool changed = false;
  const auto& components = World::Get().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    // Every check runs (each remembers what it saw), even once one has said yes.
    if (auto* check = dynamic_cast<ILayoutSettingsCheck*>(c))
      changed = check->LayoutSettingsChanged() || changed;
  }
  // Marked before the call below, so changed settings are laid out in this same pass.
  if (changed) LayoutRebuilder::MarkLayoutForRebuild(nullptr);
  LayoutRebuilder::RebuildIfPending();
}

}  // namespace engine
