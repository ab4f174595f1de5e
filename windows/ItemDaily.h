// One day cell of the sign-in calendar.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/DRDaily.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// One of the seven cells that the sign-in window's template holds, in day order; set up by the
/// window's first frame and gone with it.
class ItemDaily : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Shows the row's title (a text key) and, for diamond and prize-token rows, "x" and the
  /// reward with the icon `spr` at its native size (without a sprite the template's icon
  /// stays); other kinds keep the template's text and icon. The claimed mark shows exactly when
  /// `suc`.
  void SetInfo(const cfg::Sdk::DRDaily& data, int32_t dayNo, bool suc,
               std::shared_ptr<engine::Sprite> spr);
  /// Shows or hides the frame that marks today.
  void SetToday(bool today);
  /// Shows the claimed mark.
  void ToDailySuc();
  /// The icon's sprite.
  std::shared_ptr<engine::Sprite> Icon() const;
  /// The reward text.
  std::string TxtInfo() const;
  /// The row shown; none before SetInfo.
  const std::optional<cfg::Sdk::DRDaily>& row() const { return _DrDaily; }

  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _gain;
  engine::Ref<engine::Label> _txtName;
  engine::Ref<engine::Label> _txtNumber;
  engine::Ref<engine::Image> todayFrame;
  int32_t DayNo = 0;

 private:
  std::optional<cfg::Sdk::DRDaily> _DrDaily;
};

}  // namespace game
