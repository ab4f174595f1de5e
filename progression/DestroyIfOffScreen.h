// Removes an object that has drifted far up or down from where it started.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Remembers its height at its first frame; from then on, once it is more than 3 units above or
/// below that height, it destroys its object.
class DestroyIfOffScreen : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  /// Designer data; no rule reads it.
  static constexpr float DESTRYO_DURATION = 2.0f;
  bool started = false;
  float _startedY = 0;
  /// Designer data; no rule reads it.
  float destroy_delta = 0;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
