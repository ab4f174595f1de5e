// Fits the top of an interface part to tall screens, once, when it is made.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

PD_ENUM(EFitTopType, int32_t, ETopPos = 0, ETopSize = 1, EFullScroll = 2);

/// At creation, by `FitType`, with the screen's top inset (AdapScreenUtil::TopMove): `ETopPos`
/// moves `_Trans` by the inset; `ETopSize` pins its top centre and grows it by the inset's
/// height; `EFullScroll` pins its bottom centre and shrinks it by that height. Without `_Trans`
/// it logs "UIFitComp:" and the object's name.
class UIFitComp final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _Trans;
  EFitTopType FitType = EFitTopType::ETopPos;

  /// Fits `_Trans` for a given top inset (what creation does with the device's).
  void Fit(engine::Vec2 topMove);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
