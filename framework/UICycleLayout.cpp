#include "framework/UICycleLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(UICycleLayout) {}

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The angle in degrees that turns `from` onto `to` about the view axis; a zero cross product
// counts as a positive turn.
double SignedAngle(double fx, double fy, double tx, double ty) {
  const double lengths = std::hypot(fx, fy) * std::hypot(tx, ty);
  if (lengths < 1e-15) return 0;
  const double cosine = std::clamp((fx * tx + fy * ty) / lengths, -1.0, 1.0);
  const double angle = std::acos(cosine) * kDegrees;
  return fx * ty - fy * tx < 0 ? -angle : angle;
}

}  // namespace

void UICycleLayout::SetCycleLayout() {
  engine::Transform* self = transform();
  const size_t n = self->childCount();
  if (n == 0) return;
  const int step = 360 / int(n);
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* child = self->GetChild(i);
    const double angle = double(StartAngle - int(i) * step) / kDegrees;
    const double x = std::cos(angle) * Radius, y = std::sin(angle) * Radius;
    child->SetLocalPosition({float(x), float(y), 0});
    if (!IsAutoRotateSelfToCenter) continue;
    // From the way towards the centre to straight down (0 for a child on the centre).
    const double turn = SignedAngle(-x, -y, 0, -1);
    engine::Log::Info("SignedAngle:" + std::to_string(turn));
    child->SetLocalRotation(float(-turn));
  }
}

void UICycleLayout::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "Radius", Radius);
  Field(v, "StartAngle", StartAngle);
  Field(v, "IsAutoRotateSelfToCenter", IsAutoRotateSelfToCenter);
}

}  // namespace game
