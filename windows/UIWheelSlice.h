// One prize slice of the reward wheel: its icon and its amount.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// On each of the six children of the wheel in UIADWheel's template, in prize order; the
/// window fills it when it wakes. Its first child carries the icon, its second the amount.
class UIWheelSlice final : public engine::Component {
 public:
  /// The icon at its native size and the text "x {amount}".
  void Show(std::shared_ptr<engine::Sprite> sprite, int32_t amount);

  engine::Image* itemSprite() const;
  engine::Label* itemText() const;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Image> _itemSprite;
  engine::Ref<engine::Label> _itemText;
};

}  // namespace game
