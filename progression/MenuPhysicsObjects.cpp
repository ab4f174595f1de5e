/*
 * Lets the player drag a physics prop with the pointer, and destroys the prop once its time is up
 * and it is out of sight. A press only raises a flag; the fixed step moves the body while the flag
 * is up, and the frame step lowers it on release.
 */
#include "progression/MenuPhysicsObjects.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

PD_REGISTER_COMPONENT(MenuPhysicsObjects) {}

void MenuPhysicsObjects::OnFirstFrame() {
  rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (!spriteRenderer)
    spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
}

void MenuPhysicsObjects::OnPointerDown(engine::PointerEventData&) { isDragging = true; }

void MenuPhysicsObjects::OnFixedStep() {
  if (!isDragging || !rigidbody2D) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec3 target = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
  // Held in the hand: what it fell with so far must not fling it away on release.
  rigidbody2D->SetVelocity({0, 0});
  rigidbody2D->MovePosition({target.x, target.y});
}

void MenuPhysicsObjects::OnFrame() {
  time -= engine::Time::deltaTime();
  // Both conditions must hold: with the default time of 1, a prop not yet in view survives its
  // first second, and a visible one stays however far below zero the time runs. A missing renderer
  // counts as not visible.
  if (time <= 0 && !(spriteRenderer && spriteRenderer->isVisible())) {
    engine::Destroy(gameObject());
    return;
  }
  if (!engine::Input::GetPointer()) isDragging = false;
}

void MenuPhysicsObjects::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "spriteRenderer", spriteRenderer);
  engine::Field(v, "rigidbody2D", rigidbody2D);
  engine::Field(v, "time", time);
  engine::Field(v, "isDragging", isDragging, engine::kRunTimeOnly);
}

}  // namespace game
