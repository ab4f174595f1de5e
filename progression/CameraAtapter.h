// Sizes the world camera so that the reference width of the screen spans a fixed world width.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class FieldVisitor;
}  // namespace engine

namespace game {

/// On the world camera's object of a scene; dies with it. At creation the camera on the same
/// object gets the orthographic size that makes 1080 reference pixels at 100 pixels per unit
/// fill the screen's width (10.8 world units across), whatever the screen's height. The game
/// sees the reference screen (engine::Screen::width, height): the window and a taller device
/// show it whole, with bars on the long side, so the world keeps its width on every phone.
class CameraAtapter : public engine::Component {
 public:
  /// The reference screen the world was laid out for, in pixels.
  engine::Vec2 DEFAULT_SIZE{1080, 1920};
  engine::Ref<engine::Camera> _camera;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
