// The guide overlay's panel: the full-screen image that darkens everything but its hole, and
// lets taps through only there.
#pragma once

#include <memory>

#include "app/IGuide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRaycastFilter.h"

namespace engine {
class Canvas;
class FieldVisitor;
class Image;
class Material;
class RectTransform;
}  // namespace engine

namespace game {

class CircleGuide;
class GuideBase;
class RectGuide;

/// On the overlay's full-screen image, with a RectGuide and a CircleGuide beside it. Guide puts
/// the material of the shape (rectMat or circleMat) on the image and has that shape place the
/// hole over the target. As the image's raycast filter it catches every tap while it has no
/// target, and with one lets through (answers false) exactly the taps inside the target's
/// rectangle, whatever the shape. Both materials must be set on the template; at creation a
/// missing one is logged ("材质未赋值"), and a Guide of that shape then cuts no hole.
class GuideBehaviour final : public engine::Component, public engine::IRaycastFilter {
 public:
  /// Plain: the hand moves to the hole's centre.
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType);
  /// Growing from `scale` times the size over `time` seconds; the hand stays where it is.
  void Guide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
             float scale, float time);
  bool IsRaycastLocationValid(engine::Vec2 screenPoint, const engine::Camera* eventCamera) override;

  GuideBase* currentGuide() const { return _currentGuide; }
  engine::RectTransform* target() const { return _target.Get(); }

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<CircleGuide> circleGuide;
  engine::Ref<RectGuide> rectGuide;
  std::shared_ptr<engine::Material> rectMat;
  std::shared_ptr<engine::Material> circleMat;
  engine::Ref<engine::Image> mask;
  /// The hand, anchored at the middle of the overlay (which covers the canvas).
  engine::Ref<engine::RectTransform> handTrans;

 protected:
  void OnCreate() override;

 private:
  /// The shape for the type with its material on the image, or null.
  GuideBase* Choose(GuideType guideType);

  GuideBase* _currentGuide = nullptr;
  engine::Ref<engine::RectTransform> _target;
};

}  // namespace game
