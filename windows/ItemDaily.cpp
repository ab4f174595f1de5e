/*
 * Fills one day cell of the sign-in calendar from a daily row and lets the window read back what
 * it shows. SetInfo does the main work and sets the claimed mark for a start; SetToday and
 * ToDailySuc then change one mark each and leave the rest. A part that the template lacks is
 * skipped.
 */
#include "windows/ItemDaily.h"

#include <utility>

#include "app/PlayerNotices.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/LanguageManager.h"

namespace game {

PD_REGISTER_COMPONENT(ItemDaily) {}

void ItemDaily::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "_bg", _bg);
  engine::Field(v, "_icon", _icon);
  engine::Field(v, "_gain", _gain);
  engine::Field(v, "_txtName", _txtName);
  engine::Field(v, "_txtNumber", _txtNumber);
  engine::Field(v, "todayFrame", todayFrame);
  engine::Field(v, "DayNo", DayNo);
}

void ItemDaily::SetInfo(const cfg::Sdk::DRDaily& data, int32_t dayNo, bool suc,
                        std::shared_ptr<engine::Sprite> spr) {
  DayNo = dayNo;
  // A copy, so row() does not depend on the caller's row living on.
  _DrDaily = data;
  if (_txtName) _txtName->text = LanguageManager::TextOf(data.Title());
  const cfg::Sdk::dailytype kind = data.Type();
  if (kind == cfg::Sdk::dailytype::Currency || kind == cfg::Sdk::dailytype::Prize) {
    if (_txtNumber) _txtNumber->text = PlayerNotices::Amount(data.RewardNumber());
    if (engine::Image* icon = _icon.Get(); icon && spr) {
      icon->sprite = std::move(spr);
      // The native size is that of the sprite, so this follows the assignment.
      icon->SetNativeSize();
    }
  }
  if (_gain) _gain->gameObject()->SetActive(suc);
}

void ItemDaily::SetToday(bool today) {
  if (todayFrame) todayFrame->gameObject()->SetActive(today);
}

void ItemDaily::ToDailySuc() {
  if (_gain) _gain->gameObject()->SetActive(true);
}

// Reads the image itself: for a kind that SetInfo gives no icon, this is the template's picture.
std::shared_ptr<engine::Sprite> ItemDaily::Icon() const { return _icon ? _icon->sprite : nullptr; }

std::string ItemDaily::TxtInfo() const { return _txtNumber ? _txtNumber->text : std::string(); }

}  // namespace game
