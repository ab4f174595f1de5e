/*
 * Samples the colour of the backpack cell under each border piece in the scene and keeps it on the
 * piece, where it can be read later without another physics query.
 */
#include "backpack/ItemBorderBackground.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

PD_REGISTER_COMPONENT(ItemBorderBackground) {}

ItemBorderBackground::ItemBorderBackground() = default;
ItemBorderBackground::~ItemBorderBackground() = default;

void ItemBorderBackground::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "storedColor", storedColor);
}

void ItemBorderBackground::SetAllColors() {
  for (ItemBorderBackground* piece : engine::World::FindObjectsOfType<ItemBorderBackground>()) {
    const engine::Vec3 at = piece->transform()->position();
    for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapPointAll({at.x, at.y})) {
      if (!hit->gameObject()->CompareTag("GridSquare")) continue;
      if (auto* cell = hit->gameObject()->GetComponent<engine::SpriteRenderer>())
        piece->storedColor = cell->color;
      // The first hit tagged as a cell ends the search, even if it has no sprite renderer; the
      // piece then keeps its earlier colour.
      break;
    }
  }
}

}  // namespace game
