// One falling prop of the title, which the player can pick up and drag about.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Made by MainMenuPhysics from its prop template and destroyed by itself. At its first frame it
/// takes the rigid body (and, unless set, the sprite renderer) of its object. A press on it starts
/// a drag: each fixed step while dragging, the body is held still and moved to the pointer's
/// world point (main camera). Each frame `time` counts down; once the first second is over the
/// prop is destroyed as soon as its picture is no longer visible, and a drag ends when the pointer
/// is up.
class MenuPhysicsObjects : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Rigidbody2D> rigidbody2D;
  float time = 1;
  bool isDragging = false;

  void OnPointerDown(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
  void OnFixedStep() override;
  void OnFrame() override;
};

}  // namespace game
