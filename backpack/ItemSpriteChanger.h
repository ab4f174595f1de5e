// The item's picture that follows its uses left or its mana stone's power.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class Animator;
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Item2;
class ItemMovement;
class ManaStone;

/// Sits on some item templates and dies with the item. At its first frame it takes the item's
/// first total use limit (or any use limit), unless a mana stone is set; an item with neither is
/// removed. Each frame it shows the sprite of `sprites` that the uses left (minus one) or the
/// stone's power pick, plus one when `plusOne`, held inside the list.
class ItemSpriteChanger : public engine::Component {
 public:
  ItemSpriteChanger();
  ~ItemSpriteChanger() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The index of `sprites` to show now.
  int SpriteIndex() const;

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animator> animator;
  engine::Ref<Item2> myItem;
  engine::Ref<ItemMovement> itemMovement;
  std::shared_ptr<Item2Types::LimitedUses> usesLimit;
  bool plusOne = false;
  engine::Ref<ManaStone> manaStone;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
