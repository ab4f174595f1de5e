// The description of a per-character text animation: ten tracks a designer switches on.
#pragma once

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
class Texture;
}  // namespace engine

namespace game {

/// Character i of a track starts `delay` + `wave` x i seconds in and takes `time`; its value is
/// `curve` at its progress (0 to 1). Positions and rotations (degrees) move from `from` to
/// `to`, scales and the alpha likewise; the colour comes from a gradient; the noise tracks read
/// a texture's pixels.
struct TextGeometryAnimation {
  struct ItemBase {
    bool use = false;
    float delay = 0;
    float wave = 0;
    float time = 1;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    void Describe(engine::FieldVisitor& v);
  };
  template <class T>
  struct ItemFromTo : ItemBase {
    T from{};
    T to{};
    void Describe(engine::FieldVisitor& v);
  };
  struct ItemVector3 : ItemFromTo<engine::Vec3> {};
  struct ItemVector2 : ItemFromTo<engine::Vec2> {
    ItemVector2() { from = to = {1, 1}; }
  };
  struct ItemFloat : ItemFromTo<float> {
    ItemFloat() { from = to = 1; }
  };
  struct ItemGradient : ItemBase {
    engine::Gradient gradient;
    void Describe(engine::FieldVisitor& v);
  };
  using ItemGradiet = ItemGradient;
  struct ItemNoize : ItemBase {
    std::shared_ptr<engine::Texture> noiseTexture;
    engine::Vec2 offset;
    engine::Vec2 tiling{1, 1};
    engine::Vec2 speed;
    void Describe(engine::FieldVisitor& v);
  };

  float speed = 1;
  bool useMaxVisibleCharacter = false;
  engine::Vec2 pivot{0.5f, 0.5f};
  ItemVector3 position;
  ItemVector3 rotation;
  ItemVector2 scale;
  ItemFloat alpha;
  ItemGradiet color;
  ItemNoize positionNoise;
  ItemNoize rotationNoise;
  ItemNoize scaleNoise;
  ItemNoize alphaNoise;
  ItemNoize colorNoise;

  void Describe(engine::FieldVisitor& v);
};

}  // namespace game
