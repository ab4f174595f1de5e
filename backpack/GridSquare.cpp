#include "backpack/GridSquare.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(GridSquare) {}

GridSquare::GridSquare() = default;
GridSquare::~GridSquare() = default;

// The cached handles are found again at the first frame; only the runic mark travels.
void GridSquare::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isRunic", isRunic);
}

}  // namespace game
