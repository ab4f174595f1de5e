// One entry of a shop window: an amount, a price and the button that buys it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// On an entry of the diamond shop (copied from the window's entry template, one per row) or of
/// the prize-token shop (the window's single entry); it dies with its window. A press of either
/// buy button calls the callback that the last Show gave, with the entry's id and amount.
class ShopItem : public engine::Component {
 public:
  using ClickAction = std::function<void(const std::string& id, int32_t amount)>;

  void Describe(engine::FieldVisitor& v) override;

  /// A diamond offer: the amount, the price text (hidden for the id "free", whose ad icon shows
  /// instead; the id is compared exactly) and the diamond button.
  void ShowDiamond(const std::string& id, int32_t amount, const std::string& price,
                   std::shared_ptr<engine::Sprite> sprite, ClickAction click);
  /// A prize-token offer: the amount, the price on the prize button and that button.
  void ShowPrize(const std::string& id, int32_t amount, const std::string& price,
                 std::shared_ptr<engine::Sprite> sprite, ClickAction click);
  /// After a purchase: the prize button is not interactable while a new amount (5 to 8) is
  /// drawn, then 1.5 s of game time later shows it and is interactable again. A routine of this
  /// entry, stopped silently when the entry goes.
  void Flash();
  void OnBuyClick();
  void OnBuyPrizeClick();

  const std::string& id() const { return _id; }
  int32_t amount() const { return _amount; }

  engine::Ref<engine::Label> PriceText;
  engine::Ref<engine::Label> AmountText;
  engine::Ref<engine::Button> diamondBuyButton;
  engine::Ref<engine::Button> prizeBuyButton;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> ADIcon;

 protected:
  void OnCreate() override;

 private:
  void Show(const std::string& id, int32_t amount, std::shared_ptr<engine::Sprite> sprite);
  engine::Routine FlashRoutine(int32_t newAmount);

  ClickAction _clickDiamondAction;
  ClickAction _clickPrizeAction;
  std::string _id;
  int32_t _amount = 0;
};

}  // namespace game
