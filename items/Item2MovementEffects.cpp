// Item2: movement effects, which push or turn the items in their areas one step at a time and
// raise the movement events other items react to.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using MovementType = Item2::MovementEffect::MovementType;
using MovementLength = Item2::MovementEffect::MovementLength;

namespace {

// Cells per second of the preview's glide after a step.
constexpr float kStepGlideSpeed = 18;
constexpr float kTurnSeconds = 0.1f;

// `v` turned by `degrees`; quarter turns are exact so that a step stays on the lattice.
Vec2 Turned(Vec2 v, float degrees) {
  // Anything within a thousandth of a quarter turn counts as exact. The double modulo brings
  // negative turns into 0 to 3: -90 degrees gives -1, then 3, so (1, 0) becomes (0, -1).
  const float quarters = degrees / 90.0f;
  if (std::abs(quarters - std::round(quarters)) < 1e-3f) {
    switch (((static_cast<int>(std::lround(quarters)) % 4) + 4) % 4) {
      case 0:
        return v;
      case 1:
        return {-v.y, v.x};
      case 2:
        return {-v.x, -v.y};
      default:
        return {v.y, -v.x};
    }
  }
  const float r = degrees * 3.14159265358979f / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Outside a combat flow no event is raised, though the movement itself still goes on.
void Raise(Item2& owner, ActionTrigger trigger) {
  if (GameFlowManager* flow = owner.CombatFlow())
    flow->ConsiderAllEffectsPublic(trigger, Ref<Item2>(&owner));
}

void ShowSprite(ItemMovement& handle, bool shown) {
  if (handle.spriteRenderer) handle.spriteRenderer->SetEnabled(shown);
}

// Moves one item by one step. `self` owns the effect and is the item named in the events; `moving`
// and `handle` belong to the item being pushed. All are Refs because any of them may be gone after
// the wait.
engine::Routine Step(Ref<Item2> self, int spacesNeeded,
                     std::shared_ptr<Item2::MovementEffect> effect, Ref<engine::Transform> moving,
                     Ref<ItemMovement> handle) {
  if (!self || !effect || !moving || !handle) co_return;
  const Vec3 p = moving->position();
  // A local movement follows the pushed item's own rotation: (0, 1) on an item turned by 90
  // degrees becomes (-1, 0).
  const Vec2 d = effect->movementType == MovementType::local
                     ? Turned(effect->movementAmount, moving->rotation())
                     : effect->movementAmount;
  std::vector<GameObject*> cells, items;
  handle->TestAtPosition({p.x + d.x, p.y + d.y}, cells, items, 1, false);
  // The step needs a cell for every space of the item: one that needs 3 but finds 2 is blocked,
  // even if no other item is in the way.
  const bool free = static_cast<int>(cells.size()) == spacesNeeded && items.empty() &&
                    ItemMovement::RunicRuleAllows(cells);
  if (!free) {
    Raise(*self, ActionTrigger::onMoveCollide);
    Raise(*self, ActionTrigger::onMoveFinish);
    // An item that never left the grid is not added again: that would count it twice and
    // announce an arrival that did not happen.
    if (!handle->inGrid) handle->AddToGrid();
    co_return;
  }
  if (handle->inGrid) handle->RemoveFromGrid();
  // The item itself jumps to its new place at once, keeping its depth. The preview is then set
  // back to the old position and glides over while the sprite is hidden.
  moving->SetPosition({p.x + d.x, p.y + d.y, p.z});
  Raise(*self, ActionTrigger::onMovePast);
  if (handle->mousePreview) handle->mousePreview->SetPosition(p);
  ShowSprite(*handle, false);
  co_await handle->MoveOverTime(kStepGlideSpeed);
  // The owner or the pushed item may have been destroyed during the glide.
  if (!self || !handle) co_return;
  ShowSprite(*handle, true);
  // An untilHit step raises onUse in place of onMoveFinish, so an effect triggered by use can step
  // again. Its onMoveFinish comes from the blocked branch above, once something stops it.
  Raise(*self, effect->movementLength == MovementLength::untilHit ? ActionTrigger::onUse
                                                                  : ActionTrigger::onMoveFinish);
  handle->AddToGrid();
}

engine::Routine Turn(Ref<engine::Transform> moving, Ref<ItemMovement> handle, float degrees) {
  const float before = moving->rotation();
  // Whole turns are dropped before adding, so the angle does not grow with repeated turns: 450
  // plus 90 gives 180.
  moving->SetRotation(std::fmod(before, 360.0f) + degrees);
  if (handle->mousePreview) handle->mousePreview->SetRotation(before);
  ShowSprite(*handle, false);
  co_await handle->RotateOverTime(kTurnSeconds);
  if (handle) ShowSprite(*handle, true);
}

engine::Routine MoveAll(Ref<Item2> self, std::shared_ptr<Item2::MovementEffect> effect) {
  if (!self || !effect) co_return;
  std::vector<Ref<Item2>> found;
  {
    // The cells are not needed, so this list ends with the block instead of living on through the
    // waits below.
    std::vector<Ref<GridSquare>> grids;
    self->FindItemsAndGridsinArea(found, grids, effect->itemsToMove, Item2::AreaDistance::all);
  }
  for (const Ref<Item2>& x : found) {
    // Each item finishes before the next begins, so the owner and the items still to come are
    // checked again on every pass.
    if (!self) co_return;
    if (!x) continue;
    Ref<ItemMovement> handle(ItemMovement::Of(x.Get()));
    if (!handle) continue;
    Ref<engine::Transform> moving(x->transform());
    // Displacement takes precedence: an effect with both a movement and a rotation only moves its
    // items.
    if (effect->movementAmount.Length() > 0)
      co_await self->ApplySingleMovement(handle->GetSpacesNeeded(), effect, moving, handle);
    else if (effect->rotationAmount != 0)
      co_await Turn(moving, handle, effect->rotationAmount);
  }
  // Takes a frame even when no item was found.
  co_await engine::NextFrame{};
}

}  // namespace

// Not a coroutine itself: it passes a Ref instead of `this`, so the running routine can tell when
// the item has been destroyed.
engine::Routine Item2::ApplyMovementEffect(std::shared_ptr<MovementEffect> movementEffect) {
  return MoveAll(Ref<Item2>(this), std::move(movementEffect));
}

engine::Routine Item2::ApplySingleMovement(int spacesNeeded,
                                           std::shared_ptr<MovementEffect> movementEffect,
                                           Ref<engine::Transform> movingObject,
                                           Ref<ItemMovement> movingObjectItemMovementScript) {
  return Step(Ref<Item2>(this), spacesNeeded, std::move(movementEffect), std::move(movingObject),
              std::move(movingObjectItemMovementScript));
}

}  // namespace game
