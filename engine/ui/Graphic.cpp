/*
 * Looks up a graphic's rect and canvas anew on each call, so moving the object in the hierarchy
 * needs no upkeep here, and copies a shared material only when a private one is asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  for (const GameObject* g = gameObject(); g; g = g->ParentObject())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

std::shared_ptr<Material> Graphic::material() {
  // ownInstance_ remembers which material is already this graphic's copy. After SetMaterial the
  // two differ, so the newly assigned one is cloned before a caller can change it.
  if (!material_ || ownInstance_.lock() != material_) {
    const Material& source = material_ ? *material_ : *Material::Standard();
    material_ = source.Clone();
    ownInstance_ = material_;
  }
  return material_;
}

bool Graphic::HitTest(Vec2 localPoint) const {
  const RectTransform* r = rectTransform();
  return r && r->rect().Contains(localPoint);
}

void Graphic::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "color", color);
  Field(v, "raycastTarget", raycastTarget);
  Field(v, "sharedMaterial", material_);
}

}  // namespace engine
