/*
 * Shows one shop entry, sold either for a price or as a prize, and passes purchases to the
 * window's callbacks. ShowDiamond and ShowPrize share Show for the id, amount and icon, then leave
 * just their own buy button visible. A click reads the stored id and amount at that moment, so it
 * passes on an amount that Flash has changed. Flash gives a prize entry a new random amount after
 * a short pause.
 */
#include "windows/ShopItem.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr const char* kFreeId = "free";
constexpr float kFlashSeconds = 1.5f;
constexpr int kLeastPrizeAmount = 5;
constexpr int kMostPrizeAmount = 8;

// Switches the whole game object of the component, and ignores a part that the template lacks.
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

PD_REGISTER_COMPONENT(ShopItem) {}

void ShopItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "PriceText", PriceText);
  engine::Field(v, "AmountText", AmountText);
  engine::Field(v, "diamondBuyButton", diamondBuyButton);
  engine::Field(v, "prizeBuyButton", prizeBuyButton);
  engine::Field(v, "Icon", Icon);
  engine::Field(v, "ADIcon", ADIcon);
}

void ShopItem::OnCreate() {
  if (diamondBuyButton) diamondBuyButton->onClick.AddListener([this] { OnBuyClick(); });
  if (prizeBuyButton) prizeBuyButton->onClick.AddListener([this] { OnBuyPrizeClick(); });
}

void ShopItem::OnBuyClick() {
  if (_clickDiamondAction) _clickDiamondAction(_id, _amount);
}

void ShopItem::OnBuyPrizeClick() {
  if (_clickPrizeAction) _clickPrizeAction(_id, _amount);
}

void ShopItem::Show(const std::string& id, int32_t amount, std::shared_ptr<engine::Sprite> sprite) {
  _id = id;
  _amount = amount;
  if (AmountText) AmountText->text = std::to_string(amount);
  if (engine::Image* icon = Icon.Get()) {
    // Assigned even when null, so an entry that is filled again does not keep the former picture;
    // the size follows from the new sprite.
    icon->sprite = std::move(sprite);
    icon->SetNativeSize();
  }
}

void ShopItem::ShowDiamond(const std::string& id, int32_t amount, const std::string& price,
                           std::shared_ptr<engine::Sprite> sprite, ClickAction click) {
  Show(id, amount, std::move(sprite));
  if (PriceText) PriceText->text = price;
  _clickDiamondAction = std::move(click);
  // The free entry shows the ad icon in place of a price; its click takes the same path as a paid
  // one.
  const bool free = id == kFreeId;
  SetShown(ADIcon.Get(), free);
  SetShown(PriceText.Get(), !free);
  SetShown(prizeBuyButton.Get(), false);
  SetShown(diamondBuyButton.Get(), true);
}

void ShopItem::ShowPrize(const std::string& id, int32_t amount, const std::string& price,
                         std::shared_ptr<engine::Sprite> sprite, ClickAction click) {
  Show(id, amount, std::move(sprite));
  // The price label sits inside the button. The search includes inactive objects, because the
  // button may still be hidden until the last line here.
  if (engine::Button* button = prizeBuyButton.Get())
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Label>(true))
      label->text = price;
  _clickPrizeAction = std::move(click);
  SetShown(diamondBuyButton.Get(), false);
  SetShown(prizeBuyButton.Get(), true);
}

void ShopItem::Flash() {
  // The stored amount changes at once but the label only after 1.5 s. Locking the button in
  // between keeps the player from taking an amount other than the one shown.
  if (prizeBuyButton) prizeBuyButton->interactable = false;
  // The upper end is exclusive, so the 1 is added to let 8 come up: the result is 5, 6, 7 or 8.
  _amount = engine::Random::Range(kLeastPrizeAmount, kMostPrizeAmount + 1);
  StartRoutine(FlashRoutine(_amount));
}

// Takes the amount by value, so the routine holds its own copy across the wait.
engine::Routine ShopItem::FlashRoutine(int32_t newAmount) {
  co_await engine::WaitSeconds{kFlashSeconds};
  // The routine is this entry's, so the entry is still here; its parts may not be.
  if (AmountText) AmountText->text = std::to_string(newAmount);
  if (prizeBuyButton) prizeBuyButton->interactable = true;
}

}  // namespace game
