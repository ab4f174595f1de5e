// A frame-by-frame sprite animation on an interface image.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class Image;
class Sprite;
}  // namespace engine

namespace game {

/// Beside an image. While enabled, with at least two sprites, it shows the sprites of `arr` in
/// turn from the first, `Interval` seconds of game time each, wrapping after the last, as long as
/// `Loop` is set; the routine ends at the first step that finds `Loop` cleared, the image keeping
/// its sprite. Disabling stops it; enabling again starts from the first frame.
class ImageAnimation final : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> arr;
  bool Loop = true;
  float Interval = 0.1f;

  bool playing() const { return _playing; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Play();

  engine::RoutineHandle _coroutine;
  bool _playing = false;
  engine::Ref<engine::Image> _self;
  int _max = -1;
};

}  // namespace game
