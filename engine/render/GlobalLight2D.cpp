/*
 * Looks the light up again on every call and caches nothing, so an edited colour or intensity
 * shows in the next tint.
 */
#include "engine/render/GlobalLight2D.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

PD_REGISTER_COMPONENT(GlobalLight2D) {}

Color GlobalLight2D::CurrentTint() {
  GlobalLight2D* light = World::FindObjectOfType<GlobalLight2D>();
  if (!light) return Color::White();
  // No clamping here: color (1, 0.5, 0) at intensity 2 gives (2, 1, 0, 1).
  return {light->color.r * light->intensity, light->color.g * light->intensity,
          light->color.b * light->intensity, 1};
}

void GlobalLight2D::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "color", color);
  Field(v, "intensity", intensity);
}

}  // namespace engine
