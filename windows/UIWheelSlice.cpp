/*
 * Finds an icon and a text among its children when created, then fills both on each call to Show.
 */
#include "windows/UIWheelSlice.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(UIWheelSlice) {}

void UIWheelSlice::OnCreate() {
  // Children are taken by position, so their order in the template matters: index 0 is the icon,
  // index 1 the text.
  const auto& children = transform()->children();
  if (children.size() < 2) {
    engine::Log::Warn("UIWheelSlice: " + gameObject()->name() +
                      " needs an icon child and a text child; it shows nothing");
    // Both references stay empty here, which makes Show do nothing.
    return;
  }
  _itemSprite = children[0]->gameObject()->GetComponent<engine::Image>();
  _itemText = children[1]->gameObject()->GetComponent<engine::Label>();
}

engine::Image* UIWheelSlice::itemSprite() const { return _itemSprite.Get(); }

engine::Label* UIWheelSlice::itemText() const { return _itemText.Get(); }

void UIWheelSlice::Show(std::shared_ptr<engine::Sprite> sprite, int32_t amount) {
  if (engine::Image* icon = _itemSprite.Get()) {
    // The sprite is set before SetNativeSize, which takes its size from the current sprite.
    icon->sprite = std::move(sprite);
    icon->SetNativeSize();
  }
  if (engine::Label* text = _itemText.Get()) text->text = "x " + std::to_string(amount);
}

}  // namespace game
