/*
 * Copies a canvas group's alpha onto a world sprite in the late pass, leaving the sprite alone
 * when either reference is missing or the group is fully opaque.
 */
#include "progression/MatchMenuAlpha.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

PD_REGISTER_COMPONENT(MatchMenuAlpha) {}

void MatchMenuAlpha::OnFirstFrame() {
  // A reference that is already set wins; the search only fills an empty one.
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!canvasGroup) canvasGroup = gameObject()->GetComponentInParent<engine::CanvasGroup>();
}

void MatchMenuAlpha::OnLateFrame() {
  if (!spriteRenderer || !canvasGroup || canvasGroup->alpha >= 1) return;
  spriteRenderer->color.a = canvasGroup->alpha;
}

void MatchMenuAlpha::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "spriteRenderer", spriteRenderer);
  engine::Field(v, "canvasGroup", canvasGroup);
}

}  // namespace game
