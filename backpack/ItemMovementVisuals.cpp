// ItemMovement: the item handle's visuals that effects and refusals call, the use animation, the
// refusal shake and the charge pips.
#include <cstddef>
#include <memory>

#include "backpack/ItemMovement.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::Ref;

namespace {

// How long the preview copy stays up for one use.
constexpr float kUsedPreviewSeconds = 0.333f;

// Switches the animator on and starts `state` of the shared item controller from its beginning.
void PlayState(ItemMovement& handle, const char* state) {
  engine::Animator* animator = handle.animator.Get();
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(state, 0, 0);
}

// The item's own object may die while the preview is up, so only handles are kept across the wait.
engine::Routine PlayAnimationRoutine(Ref<ItemMovement> self) {
  if (!self || self->isDragging) co_return;
  PlayState(*self, "itemUsed");
  Ref<engine::Transform> preview = self->mousePreview;
  if (preview) {
    preview->SetLocalPosition({0, 0, -1});
    if (engine::SpriteRenderer* renderer = self->PreviewRenderer())
      renderer->color = engine::Color::White();
    preview->gameObject()->SetActive(true);
  }
  // The use lasts as long with or without a preview copy, so callers pace alike.
  co_await engine::WaitSeconds{kUsedPreviewSeconds};
  if (preview) preview->gameObject()->SetActive(false);
}

// Nothing to wait for: the shake plays on by itself. The preview copy is left as it is.
engine::Routine ShakeRoutine(Ref<ItemMovement> self) {
  if (self) PlayState(*self, "itemShake");
  co_return;
}

}  // namespace

engine::Routine ItemMovement::PlayAnimation() {
  return PlayAnimationRoutine(Ref<ItemMovement>(this));
}

engine::Routine ItemMovement::Shake() { return ShakeRoutine(Ref<ItemMovement>(this)); }

void ItemMovement::SetCharges(int amount) {
  engine::Transform* parent = chargesParent.Get();
  if (!parent) return;
  std::shared_ptr<engine::Sprite> empty = chargesSprites.size() > 0 ? chargesSprites[0] : nullptr;
  std::shared_ptr<engine::Sprite> full = chargesSprites.size() > 1 ? chargesSprites[1] : nullptr;
  for (size_t i = 0; i < parent->childCount(); ++i) {
    auto* pip = parent->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!pip) continue;
    // Pips count from 1: the first `amount` are full.
    const bool isFull = static_cast<long long>(i) + 1 <= amount;
    // A pip sprite the template lacks leaves the pip as it is.
    if (const auto& sprite = isFull ? full : empty) pip->sprite = sprite;
  }
}

}  // namespace game
