/*
 * Registers RectMask2D as a component type; it adds no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(RectMask2D) {}

}  // namespace engine
