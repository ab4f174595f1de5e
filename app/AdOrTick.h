// The icon that tells whether the next rewarded ad is watched or paid with an ad ticket.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

/// A component beside an ad button's icon. When enabled, and after every "ADEvent" GIVEN (of
/// any placement), `ImgAd` shows `SprAd` while no ad ticket is held, else `SprTick`. A change
/// of tickets without an ad keeps the icon until the next refresh.
class AdOrTick : public engine::Component {
 public:
  engine::Ref<engine::Image> ImgAd;
  std::shared_ptr<engine::Sprite> SprAd;
  std::shared_ptr<engine::Sprite> SprTick;

  void RefreshIcon();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventSubscription _adEvents;
};

}  // namespace game
