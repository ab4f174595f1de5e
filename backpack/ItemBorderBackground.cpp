#include "backpack/ItemBorderBackground.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(ItemBorderBackground) {}

ItemBorderBackground::ItemBorderBackground() = default;
ItemBorderBackground::~ItemBorderBackground() = default;

void ItemBorderBackground::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "storedColor", storedColor);
}

}  // namespace game
