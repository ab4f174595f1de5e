// Base of everything a canvas draws: images, text labels.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

/// A graphic draws inside the rect of the RectTransform on its object; without one it draws
/// nothing and is never hit. The enclosing canvas collects graphics in hierarchy order each frame,
/// asks each for its quads and maps them into its draw space, applying canvas-group alpha, mask
/// clipping and the canvas's sorting.
class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Whether pointer raycasts can hit this graphic.
  bool raycastTarget = true;

  /// The material the canvas draws this graphic with; null draws it plainly. Of the shaders only
  /// the hole shaders change how an interface graphic draws (see Material).
  std::shared_ptr<Material> sharedMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// This graphic's own copy of its material, made from the current one (or the standard one) on
  /// first use and again after another material is assigned, so changing it changes no other
  /// graphic.
  std::shared_ptr<Material> material();

  RectTransform* rectTransform() const;
  /// The nearest enabled canvas among this object and its parents (the canvas drawing it), or null.
  Canvas* canvas() const;

  /// Appends quads with corners in this object's local space (the rect's coordinates, origin at
  /// the pivot) and their final colours before group alpha. `space`, sorting and clip are set by
  /// the canvas.
  virtual void Populate(std::vector<DrawQuad>& out) = 0;
  /// Whether a point in local space hits the graphic; the default is "inside the rect".
  virtual bool HitTest(Vec2 localPoint) const;

  void Describe(FieldVisitor& v) override;

 private:
  std::shared_ptr<Material> material_;
  std::weak_ptr<Material> ownInstance_;
};

}  // namespace engine
