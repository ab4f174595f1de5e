// A stored per-character text animation that several texts can share.
#pragma once

#include "engine/data/DataAsset.h"
#include "framework/TextGeometryAnimation.h"

namespace game {

class TextGeometryAnimationAsset final : public engine::DataAsset {
 public:
  TextGeometryAnimation animation;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
