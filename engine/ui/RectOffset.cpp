/*
 * Exposes the four paddings to a field visitor, each under its own name.
 */
#include "engine/ui/RectOffset.h"

#include "engine/core/Fields.h"

namespace engine {

void RectOffset::Describe(FieldVisitor& v) {
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "top", top);
  Field(v, "bottom", bottom);
}

}  // namespace engine
