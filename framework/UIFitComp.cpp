/*
 * Shifts or resizes a rect by the screen's top inset when the component is created.
 */
#include "framework/UIFitComp.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/AdapScreenUtil.h"

namespace game {

PD_REGISTER_COMPONENT(UIFitComp) {}

void UIFitComp::OnCreate() { Fit(AdapScreenUtil::TopMove()); }

// Works on the rect's current values, so each further call adds its inset to the earlier ones.
void UIFitComp::Fit(engine::Vec2 topMove) {
  engine::RectTransform* rect = _Trans.Get();
  if (!rect) {
    engine::Log::Error("UIFitComp:" + gameObject()->name());
    return;
  }
  // The sizes need a height without sign: a move of y = -88 gives 88, while ETopPos uses the
  // signed move.
  const float inset = std::fabs(topMove.y);
  switch (FitType) {
    case EFitTopType::ETopPos:
      rect->SetAnchoredPosition(rect->anchoredPosition() + topMove);
      break;
    case EFitTopType::ETopSize:
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta(rect->sizeDelta() + engine::Vec2{0, inset});
      break;
    case EFitTopType::EFullScroll:
      rect->SetPivot({0.5f, 0});
      rect->SetSizeDelta(rect->sizeDelta() - engine::Vec2{0, inset});
      break;
  }
}

void UIFitComp::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "_Trans", _Trans);
  Field(v, "FitType", FitType);
}

}  // namespace game
