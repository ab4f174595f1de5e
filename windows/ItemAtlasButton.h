// One button of the collection atlas: an entry (an item or enemy) or an item-type selector.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ItemAtlas;

/// On both button templates of the atlas; the atlas makes the buttons and destroys them when it
/// rebuilds its lists. The template's button calls DisplayMyItem by name.
class ItemAtlasButton : public engine::Component {
 public:
  PD_NESTED_ENUM(Type, int32_t, item = 0, selector = 1);

  void Describe(engine::FieldVisitor& v) override;

  /// The press: an entry shows the card of the entry its label names; a selector lists the items
  /// of its type and marks itself as the chosen selector.
  void DisplayMyItem();
  /// Shows the template's sprite the way cards show one (Card::ShowSpriteAsIcon).
  void SetSprite(const engine::SpriteRenderer* renderer);
  /// The selector's background: chosen or not, as `_clickSelf` says.
  void SetTypeSprite();

  Type type = Type::item;
  Item2Types::ItemType itemType = Item2Types::ItemType::Any;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Image> backImage;
  std::shared_ptr<engine::Sprite> SelectImage;
  std::shared_ptr<engine::Sprite> UnselectImage;
  /// Set while a selector handles its own press.
  bool _clickSelf = false;

 private:
  ItemAtlas* Atlas() const;
};

}  // namespace game
