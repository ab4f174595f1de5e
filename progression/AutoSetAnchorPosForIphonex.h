// Keeps a rectangle out of the notch and the rounded corners of one tall phone screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasScaler;
class FieldVisitor;
class RectTransform;
}  // namespace engine

namespace game {

/// At creation, on a screen of exactly 1125 x 2436 or 2436 x 1125, insets its rectangle (Apply);
/// other screens leave it as it is.
class AutoSetAnchorPosForIphonex : public engine::Component {
 public:
  /// Portrait 1125 x 2436: bottom offset = reference height x 132 / 2436, top offset its
  /// negative. Landscape 2436 x 1125: left offset = reference height / 1125 x 132, right offset
  /// its negative, bottom offset = reference height x 0.056, top 0. Other sizes: nothing.
  static void Apply(engine::RectTransform& rect, int screenWidth, int screenHeight,
                    float referenceHeight);

  void Describe(engine::FieldVisitor& v) override;

  /// The canvas scaler whose reference height sets the insets.
  engine::Ref<engine::CanvasScaler> mCanvas;

 protected:
  void OnCreate() override;
};

}  // namespace game
