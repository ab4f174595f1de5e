// A sprite (or a plain colour) drawn in a rect: whole, nine-sliced or partly filled.
#pragma once

#include <memory>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutSettingsCheck.h"

namespace engine {

class Sprite;

/// Draws `sprite` tinted by `color` over the rect; without a sprite, a solid quad of `color`.
///  - Simple: the sprite stretched over the rect (or fitted inside it keeping its aspect).
///  - Sliced: nine-slice by the sprite's borders; borders shrink evenly when the rect is too small.
///  - Filled: only `fillAmount` (0..1) of the sprite shows, growing from `fillOrigin` along
///    `fillMethod`. Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
///    0 bottom, 1 right, 2 top, 3 left, sweeping clockwise unless fillClockwise is off.
/// Sizes in canvas units are sprite pixels scaled by 100 / pixelsPerUnit (100 pixels per unit is
/// one canvas unit per pixel). As a layout element it prefers the sprite's native size.
class Image : public Graphic, public ILayoutElement, public ILayoutSettingsCheck {
 public:
  PD_NESTED_ENUM(Type, int, Simple = 0, Sliced = 1, Filled = 2);
  PD_NESTED_ENUM(FillMethod, int, Horizontal = 0, Vertical = 1, Radial360 = 2);

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// Resizes the rect to the sprite's native size (anchors collapse to the lower-left anchor).
  /// Does nothing without a sprite.
  void SetNativeSize();
  /// The sprite's size in canvas units; zero without a sprite.
  Vec2 nativeSize() const;

  void Populate(std::vector<DrawQuad>& out) override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  bool LayoutSettingsChanged() override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddSimple(std::vector<DrawQuad>& out, Rect r) const;
  void AddSliced(std::vector<DrawQuad>& out, Rect r) const;
  void AddFilled(std::vector<DrawQuad>& out, Rect r) const;
  void AddRadial(std::vector<DrawQuad>& out, Rect r, Rect uv) const;
  Rect FittedRect(Rect r) const;

  const Sprite* lastSprite_ = nullptr;
  Type lastType_ = Type::Simple;
};

}  // namespace engine
