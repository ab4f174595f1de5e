#include "progression/InventoryManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Colliders with this tag belong to the description itself: pressing them keeps it.
constexpr const char* kDescriptionTag = "StoreDescription";

// Whether a press at this screen point (reference pixels) lands on an item or on the description.
bool PressKeepsDescription(engine::Vec2 screenPoint) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vec3 world = camera->ScreenToWorldPoint(screenPoint);
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll({world.x, world.y}, {0, 0}, 0)) {
    engine::BoxCollider2D* collider = hit.collider.Get();
    if (!collider) continue;
    if (collider->gameObject()->GetComponentInParent<Item2>()) return true;
    if (collider->gameObject()->CompareTag(kDescriptionTag)) return true;
  }
  return false;
}

}  // namespace

PD_REGISTER_COMPONENT(InventoryManager) {}

void InventoryManager::Describe(engine::FieldVisitor& v) { Component::Describe(v); }

void InventoryManager::OnFrame() {
  if (!engine::Input::GetPointerDown()) return;
  if (PressKeepsDescription(engine::Input::pointerPosition())) return;
  if (GameManager::hideDescription) GameManager::hideDescription();
}

}  // namespace game
