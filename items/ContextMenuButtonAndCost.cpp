/*
 * Presents the option kind and its costs to a field visitor by name.
 */
#include "items/ContextMenuButtonAndCost.h"

#include "engine/core/Fields.h"

namespace game {

void ContextMenuButtonAndCost::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "costs", costs);
}

}  // namespace game
