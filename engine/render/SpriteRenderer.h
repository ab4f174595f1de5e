// The component that draws a sprite in the world: colour, flips, sorting, draw modes, masks,
// material.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Visual.h"

namespace engine {

class Material;
class Sprite;
struct DrawQuad;

/// How the sprite fills the renderer: at its own size (Simple), stretched to `size` keeping its
/// nine-slice borders (Sliced), or repeated at its own size to fill `size` (Tiled).
PD_ENUM(SpriteDrawMode, int, Simple = 0, Sliced = 1, Tiled = 2);

/// Whether sprite masks cut the renderer: not at all, showing it only inside a mask, or only
/// outside every mask.
PD_ENUM(SpriteMaskInteraction, int, None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2);

/// Draws `sprite` at its transform (pivot on the transform's position, rotated and scaled with
/// it). While disabled it draws nothing and game code treats it as hidden (a free backpack cell is
/// one whose renderer is enabled). The colour is kept exactly as set; drawing clamps it.
///
/// Materials: the renderer holds one material; sharedMaterial() hands it out as it is, material()
/// first replaces a shared one with this renderer's own copy (made once, kept until another
/// material is assigned), so changing the copy changes no other renderer. With no material the
/// built-in standard material is used.
class SpriteRenderer : public Visual {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// World size for Sliced and Tiled modes (ignored by Simple).
  Vec2 size{1, 1};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// The sorting layer's index in the draw order (Default's for an unknown name).
  int sortingLayerID() const;

  std::shared_ptr<Material> sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// This renderer's own material, copied from the current one (or the standard material) on first
  /// use after each assignment.
  std::shared_ptr<Material> material();
  /// Assigns a material; an instance made by another renderer is shared as it is.
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

  /// The world rectangle (axis-aligned) around what the renderer draws; an empty rectangle at the
  /// transform's position when there is no sprite.
  Rect bounds() const;
  /// Whether the main camera sees it: enabled on an active object, with a sprite, on a layer the
  /// camera draws and in front of it, its bounds meeting the camera's view. False without a main
  /// camera.
  bool isVisible() const;

  void Submit(DrawList& list) override;
  void Describe(FieldVisitor& v) override;

 private:
  Vec2 DrawSize() const;
  void SubmitPatch(DrawList& list, const DrawQuad& base, Rect local, Rect uv) const;

  std::shared_ptr<Material> material_;
  std::weak_ptr<Material> ownInstance_;  // the copy material() made, to know when to make another
};

}  // namespace engine
