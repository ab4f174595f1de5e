// The shapes of the guide overlay's hole: the base that places it over a target, and the
// rectangle and the circle.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class FieldVisitor;
class Graphic;
class Material;
class RectTransform;
}  // namespace engine

namespace game {

/// On the overlay's full-screen image, beside GuideBehaviour. Guide places the hole over a
/// target: the target's four world corners (bottom-left, top-left, top-right, bottom-right) go to
/// the screen through the camera of the canvas that draws the target, then into the local space
/// of the canvas above the overlay; the hole's centre is the middle of that rectangle, written to
/// the image's material as "_Center". The shapes size it.
class GuideBase : public engine::Component {
 public:
  /// Places the hole over `target` at its final size.
  virtual void Guide(engine::Canvas* canvas, engine::RectTransform* target);
  /// The same, growing from `scale` times the final size to it over `time` seconds (the base
  /// does nothing).
  virtual void Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale,
                     float time);
  /// Whether a screen point lies inside the target's rectangle, in the overlay canvas's space
  /// (the same for both shapes).
  bool InsideTarget(engine::Vec2 screenPoint) const;

  engine::Vec3 center;
  std::array<engine::Vec3, 4> targetCorners{};
  /// Width and height of the converted target.
  float targetWidth() const { return targetCorners[3].x - targetCorners[0].x; }
  float targetHeight() const { return targetCorners[1].y - targetCorners[0].y; }
  std::shared_ptr<engine::Material> material() const { return _material; }

 protected:
  void OnFirstFrame() override;
  /// The material of the image, and the canvas above the overlay.
  void TakeImage();

  std::shared_ptr<engine::Material> _material;
  engine::Ref<engine::RectTransform> _target;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Canvas> _guidePanelCanvas;
};

/// A rectangular hole of the target's size ("_SliderX", "_SliderY": half width and height).
class RectGuide final : public GuideBase {
 public:
  void Guide(engine::Canvas* canvas, engine::RectTransform* target) override;
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale,
             float time) override;
  void Describe(engine::FieldVisitor& v) override;

  float width = 0, height = 0;
  float scaleW = 0, scaleH = 0;
  float timer = 0, time = 0;
  bool isScaling = false;

 protected:
  void OnFrame() override;

 private:
  void Write(float w, float h);
};

/// A circular hole around the target ("_Slider": the radius of the circle through its corners).
class CircleGuide final : public GuideBase {
 public:
  void Guide(engine::Canvas* canvas, engine::RectTransform* target) override;
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale,
             float time) override;
  void Describe(engine::FieldVisitor& v) override;

  float r = 0;
  float scaleR = 0;
  float timer = 0, time = 0;
  bool isScaling = false;

 protected:
  void OnFrame() override;
};

}  // namespace game
