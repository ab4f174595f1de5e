/*
 * Limits how far a pop-up's parent may move, so that the box it carries stays within the canvas.
 * OnFirstFrame looks up the rectangles once and KeepFullyOnScreen works from those stored
 * references. The limits are symmetric about zero, which suits a parent anchored at the canvas
 * centre with the box centred on it.
 */
#include "progression/PopUp.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

PD_REGISTER_COMPONENT(PopUp) {}

void PopUp::OnFirstFrame() {
  canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  canvasRect = canvas ? canvas->rectTransform() : nullptr;
  rect = gameObject()->GetComponent<engine::RectTransform>();
  engine::Transform* up = transform()->parent();
  parentRect = up ? up->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void PopUp::KeepFullyOnScreen() {
  if (!canvasRect || !rect || !parentRect) return;
  // Half the spare space per axis: canvas width 800 and box width 200 give 300, so x = 350 becomes
  // 300.
  const engine::Vec2 room = (canvasRect->size() - rect->size()) * 0.5f;
  engine::Vec2 at = parentRect->anchoredPosition();
  // A box wider than the canvas makes the room negative, and std::clamp needs its lower bound no
  // higher than its upper. Taking at least 0 pins such a box at 0.
  at.x = std::clamp(at.x, -std::max(room.x, 0.0f), std::max(room.x, 0.0f));
  at.y = std::clamp(at.y, -std::max(room.y, 0.0f), std::max(room.y, 0.0f));
  parentRect->SetAnchoredPosition(at);
}

void PopUp::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "canvas", canvas, engine::kRunTimeOnly);
  engine::Field(v, "canvasRect", canvasRect, engine::kRunTimeOnly);
  engine::Field(v, "rect", rect, engine::kRunTimeOnly);
  engine::Field(v, "parentRect", parentRect, engine::kRunTimeOnly);
}

}  // namespace game
