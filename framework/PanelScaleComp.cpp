/*
 * Pops a panel's content in at its first frame and out on request, leaving the motion itself to
 * GameEx. The entrance is started and not awaited, while DoHide returns only after its tween has
 * finished, so a caller can await it before closing the panel.
 */
#include "framework/PanelScaleComp.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/GameEx.h"

namespace game {

PD_REGISTER_COMPONENT(PanelScaleComp) {}

namespace {
constexpr float kPopSeconds = 0.3f;
}

void PanelScaleComp::OnFirstFrame() {
  if (engine::Transform* container = ScaleContainer.Get())
    GameEx::DoPanelContentScaleTween(container, true, 0, kPopSeconds).Forget();
}

engine::Task<void> PanelScaleComp::DoHide() {
  engine::Transform* container = ScaleContainer.Get();
  if (!container) co_return;
  co_await GameEx::DoPanelContentScaleTween(container, false, 0, kPopSeconds);
}

void PanelScaleComp::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "ScaleContainer", ScaleContainer);
  Field(v, "ShowDuration", ShowDuration);
  Field(v, "HideDuration", HideDuration);
}

}  // namespace game
