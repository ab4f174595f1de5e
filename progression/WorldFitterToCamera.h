// Stretches a world object drawn for a 16:9 screen to the screen's aspect.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Each frame its object's local scale becomes (XScale of the screen, 1, 1). Lives with its
/// scene object.
class WorldFitterToCamera : public engine::Component {
 public:
  /// The x scale for a screen of this size: its width over its height, over 16:9 (0.253 on
  /// 1080 x 2400); 1 for a screen without height.
  static float XScale(float screenWidth, float screenHeight);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFrame() override;
};

}  // namespace game
