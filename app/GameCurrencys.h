// The currency bar: the diamonds, ad tickets and prize tokens held, each opening its shop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

/// A component on a template's bar object. At creation its three buttons open the diamond
/// shop "UIShop", the ad-ticket shop "UITick" and the prize shop "UIPrizeShop" (with the one
/// argument true); `HidePrize` hides the prize-token button. While enabled the texts show the
/// balances and follow "EventDiamond", "EventTick" and "EventPrize".
class GameCurrencys : public engine::Component {
 public:
  bool HidePrize = false;
  engine::Ref<engine::Label> _txtDiamondAmount;
  engine::Ref<engine::Label> _txtVoucherAmount;
  engine::Ref<engine::Label> _txtPrizeAmount;
  engine::Ref<engine::Button> _Diamond;
  engine::Ref<engine::Button> _Voucher;
  engine::Ref<engine::Button> _Prize;

  engine::Button* Diamond() const { return _Diamond.Get(); }
  engine::Button* Voucher() const { return _Voucher.Get(); }
  engine::Button* Prize() const { return _Prize.Get(); }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventSubscription _diamondEvents;
  engine::EventSubscription _tickEvents;
  engine::EventSubscription _prizeEvents;
};

}  // namespace game
