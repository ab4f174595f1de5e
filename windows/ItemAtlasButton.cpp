/*
 * Turns a press into a call on the atlas: an entry hands over its label text, a selector its item
 * type. The atlas is looked up on each press, and a selector's mark lasts only until the atlas has
 * updated the backgrounds.
 */
#include "windows/ItemAtlasButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/Card.h"
#include "windows/ItemAtlas.h"

namespace game {

PD_REGISTER_COMPONENT(ItemAtlasButton) {
  engine::TypeRegistry::Method<ItemAtlasButton>("DisplayMyItem", &ItemAtlasButton::DisplayMyItem);
}

void ItemAtlasButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
  engine::Field(v, "itemType", itemType);
  engine::Field(v, "itemImage", itemImage);
  engine::Field(v, "backImage", backImage);
  engine::Field(v, "SelectImage", SelectImage);
  engine::Field(v, "UnselectImage", UnselectImage);
  engine::Field(v, "_clickSelf", _clickSelf, engine::kRunTimeOnly);
}

// The parents are tried first, so a button inside an atlas uses that one.
ItemAtlas* ItemAtlasButton::Atlas() const {
  if (ItemAtlas* atlas = gameObject()->GetComponentInParent<ItemAtlas>(true)) return atlas;
  return engine::World::FindObjectOfType<ItemAtlas>();
}

void ItemAtlasButton::DisplayMyItem() {
  ItemAtlas* atlas = Atlas();
  if (!atlas) {
    engine::Log::Warn("ItemAtlasButton: no collection atlas is open; the press does nothing");
    return;
  }
  if (type == Type::item) {
    const engine::Label* label = gameObject()->GetComponentInChildren<engine::Label>(true);
    // The label text is the lookup key: LoadCard compares it with EntryName.
    atlas->LoadCardPublic(label ? label->text : "");
    return;
  }
  // The mark has to be set before ChangeTypeButton, which reads and clears it. Listing the items
  // destroys entries but not selectors, so this button survives the call.
  _clickSelf = true;
  atlas->FindItemsOfType(itemType);
  atlas->ChangeTypeButton();
}

void ItemAtlasButton::SetSprite(const engine::SpriteRenderer* renderer) {
  engine::Image* image = itemImage.Get();
  if (image && renderer) Card::ShowSpriteAsIcon(*image, *renderer);
}

void ItemAtlasButton::SetTypeSprite() {
  if (engine::Image* back = backImage.Get())
    back->sprite = _clickSelf ? SelectImage : UnselectImage;
}

}  // namespace game
