// Places the children of its object on a circle, each optionally turned to face the centre.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// Child i goes to the angle StartAngle - i * (360 / children, in whole degrees) on a circle of
/// `Radius` around the object, at depth 0. With `IsAutoRotateSelfToCenter` each child is turned so
/// that its bottom faces the centre.
class UICycleLayout final : public engine::Component {
 public:
  int Radius = 300;
  int StartAngle = 90;
  bool IsAutoRotateSelfToCenter = true;

  void SetCycleLayout();
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
