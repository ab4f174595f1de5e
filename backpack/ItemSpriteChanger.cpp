/*
 * Keeps an item's picture in step with a number: the uses left on one of its limits, or the power
 * of a mana stone. The first frame caches the sibling components and settles which limit to
 * follow; each later frame turns the number into an index and swaps the sprite when it differs.
 */
#include "backpack/ItemSpriteChanger.h"

#include <algorithm>

#include "backpack/ItemMovement.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "items/Item2.h"
#include "items/ManaStone.h"

namespace game {

PD_REGISTER_COMPONENT(ItemSpriteChanger) {}

ItemSpriteChanger::ItemSpriteChanger() = default;
ItemSpriteChanger::~ItemSpriteChanger() = default;

void ItemSpriteChanger::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "usesLimit", usesLimit);
  engine::Field(v, "plusOne", plusOne);
  engine::Field(v, "manaStone", manaStone);
}

void ItemSpriteChanger::OnFirstFrame() {
  engine::GameObject* g = gameObject();
  animator = g->GetComponent<engine::Animator>();
  spriteRenderer = g->GetComponent<engine::SpriteRenderer>();
  myItem = g->GetComponent<Item2>();
  itemMovement = g->GetComponent<ItemMovement>();
  Item2* item = myItem.Get();
  usesLimit = nullptr;
  if (item)
    for (const auto& limit : item->usesLimits)
      if (limit && limit->type == Item2Types::LimitedUses::Type::total) {
        usesLimit = limit;
        break;
      }
  // A mana stone ends the search here, yet a total limit found above still wins over it in
  // SpriteIndex.
  if (usesLimit || manaStone) return;
  if (!item || item->usesLimits.empty()) {
    // Nothing to follow: the item does not belong in play.
    engine::Destroy(g);
    return;
  }
  usesLimit = item->usesLimits.front();
}

int ItemSpriteChanger::SpriteIndex() const {
  int value = 0;
  if (usesLimit)
    value = engine::RoundToEven(usesLimit->currentValue - 1);
  else if (manaStone)
    value = manaStone->currentPower;
  // With three uses left the index is 2, or 3 with plusOne. At zero uses -1 becomes 0, so plusOne
  // leaves entry 0 to the used-up state.
  if (plusOne) value += 1;
  const int last = static_cast<int>(sprites.size()) - 1;
  // An empty list gives last = -1, and std::clamp needs an upper bound no lower than its lower
  // one.
  return std::clamp(value, 0, std::max(last, 0));
}

void ItemSpriteChanger::OnFrame() {
  engine::SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer || sprites.empty()) return;
  const std::shared_ptr<engine::Sprite>& wanted = sprites[static_cast<size_t>(SpriteIndex())];
  if (renderer->sprite == wanted) return;
  // A running animator could write its own sprite over the one set below.
  if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
  if (ItemMovement* handle = itemMovement.Get())
    if (engine::SpriteRenderer* preview = handle->PreviewRenderer()) preview->sprite = wanted;
  renderer->SetEnabled(true);
  renderer->sprite = wanted;
}

}  // namespace game
