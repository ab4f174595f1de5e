/*
 * Switches controls between a normal and a greyed look and converts world positions to canvas
 * points. ModeFor decides the look for the whole class, and the scale-button overload hands its
 * inner button to the engine-button one. Missing objects are skipped rather than reported.
 */
#include "framework/CompEx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "framework/XScaleButton.h"

namespace game {

namespace {

engine::UIEffectMode ModeFor(bool enable) {
  return enable ? engine::UIEffectMode::None : engine::UIEffectMode::Greyscale;
}

}  // namespace

void CompEx::SetEffectEnable(engine::GameObject* gm, bool enable) {
  if (!gm) return;
  // The root gets its own pass because the walk below covers active graphics only; this pass
  // changes the look, not raycastTarget.
  if (gm->GetComponent<engine::Graphic>())
    if (auto* effect = gm->GetComponent<engine::UIEffect>()) effect->effectMode = ModeFor(enable);
  for (engine::Graphic* g : gm->GetComponentsInChildren<engine::Graphic>()) {
    if (auto* effect = g->gameObject()->GetComponent<engine::UIEffect>())
      effect->effectMode = ModeFor(enable);
    g->raycastTarget = enable;
  }
}

void CompEx::SetEnable(engine::Button* btn, bool isEnable) {
  if (!btn) return;
  engine::GameObject* go = btn->gameObject();
  auto* effect = go->GetComponent<engine::UIEffect>();
  if (!effect) effect = go->AddComponent<engine::UIEffect>();
  effect->effectMode = ModeFor(isEnable);
  // Unlike SetEffectEnable, this stays on the button's own object; graphics on child objects keep
  // their effect mode and raycast flag.
  if (auto* image = go->GetComponent<engine::Graphic>()) image->raycastTarget = isEnable;
  btn->interactable = isEnable;
}

void CompEx::SetEnable(XScaleButton* btn, bool isEnable) {
  if (btn) SetEnable(btn->button(), isEnable);
}

engine::Vec2 CompEx::RootPosition(const engine::Transform* transform,
                                  const engine::Canvas* canvas) {
  if (!transform || !canvas) return {0, 0};
  const auto* rect = canvas->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return {0, 0};
  const engine::Camera* camera = canvas->eventCamera();
  const engine::Vec2 screen =
      engine::RectTransform::WorldToScreenPoint(camera, transform->position());
  // Starts at zero so that a defined point is returned even if the conversion leaves it unwritten.
  engine::Vec2 local{0, 0};
  rect->ScreenPointToLocalPoint(screen, camera, local);
  return local;
}

}  // namespace game
