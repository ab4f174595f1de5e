/*
 * Fits an item onto the backpack's lattice and keeps the rest of the game in step when it enters
 * or leaves the grid. RefreshBoxes lists the item's boxes, SetSize derives `size` from them, and
 * the snapping and limiting of positions build on that size. AddToGrid and RemoveFromGrid mirror
 * each other: gold, effects, counters, covered cells and borders change first, and AfterGridChange
 * then lets the other systems recompute. Managers are looked up on demand and may be absent, so
 * most uses test them.
 */
#include "backpack/ItemMovement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "backpack/ItemMovementManager.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Store.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "items/Item2.h"
#include "presentation/SoundManager.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kPutDownSound{engine::ContentKind::Sound, "putdown"};
const engine::ContentName kTastyFlyItem{engine::ContentKind::ItemName, "TASTY FLY"};
}  // namespace

using engine::Field;

namespace {
// Runtime state that neither templates nor saves carry.

// Halves go to the even neighbour (the default floating-point rounding mode).
float Rounded(float v) { return std::nearbyint(v); }

// The item's angle about z in [0, 360).
float NormalisedAngle(float degrees) {
  // `fmod` keeps the sign of its input: -90 stays -90 here and becomes 270 on the next line.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360 in float, which would break the
  // half-open range; it is returned as 0.
  return a >= 360.0f ? 0.0f : a;
}

// A quarter turn (90 or 270 degrees) swaps the item's extents on the lattice.
bool IsQuarterTurned(float degrees) {
  // Rounding to a whole degree first lets a slightly drifted angle such as 89.7 count as a quarter
  // turn, while 45 does not.
  const float a = Rounded(NormalisedAngle(degrees));
  return a == 90.0f || a == 270.0f;
}

}  // namespace

// What designer data calls by name: the item animations' end, and the two that no code calls.
PD_REGISTER_COMPONENT(ItemMovement) {
  // Data finds the method by this string, which differs from the method's own name, so renaming
  // either side must leave the string alone.
  engine::TypeRegistry::Method<ItemMovement>("EndItemAnimation",
                                             &ItemMovement::StartEndItemAnimation);
  engine::TypeRegistry::Method<ItemMovement>("PlaySelectedAnimation",
                                             &ItemMovement::PlaySelectedAnimation);
  engine::TypeRegistry::Method<ItemMovement>("SpecialDestroy", &ItemMovement::SpecialDestroy);
}

ItemMovement::ItemMovement() = default;
ItemMovement::~ItemMovement() = default;

// Templates carry the designer references; a run save carries the placement state listed with
// the item's save record. Cached managers are found again at the first frame and not described.
void ItemMovement::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "satchelLocked", satchelLocked, engine::kNoSave);
  Field(v, "mouseParticleSystem", mouseParticleSystem);
  Field(v, "itemBackgroundBordersParent", itemBackgroundBordersParent);
  Field(v, "itemHighlightBordersParent", itemHighlightBordersParent);
  Field(v, "mousePreview", mousePreview);
  Field(v, "mousePreviewRenderer", mousePreviewRenderer, engine::kNoSave);
  Field(v, "spriteRenderer", spriteRenderer, engine::kNoSave);
  Field(v, "cardPrefab", cardPrefab);
  Field(v, "itemBackgroundBorderPrefab", itemBackgroundBorderPrefab);
  Field(v, "itemHighlightParentPrefab", itemHighlightParentPrefab);
  Field(v, "itemHighlightPrefab", itemHighlightPrefab);
  Field(v, "timeToDisplayCard", timeToDisplayCard);
  Field(v, "inGrid", inGrid, engine::kNoTemplate);
  Field(v, "itemCreationParticlesPrefab", itemCreationParticlesPrefab);
  Field(v, "curseSymbol", curseSymbol);
  Field(v, "mouseCurseSymbol", mouseCurseSymbol);
  Field(v, "moveToItemTransform", moveToItemTransform, engine::kNoSave);
  Field(v, "returnsToOutOfInventoryPosition", returnsToOutOfInventoryPosition);
  Field(v, "outOfInventoryPosition", outOfInventoryPosition);
  Field(v, "outOfInventoryRotation", outOfInventoryRotation);
  Field(v, "chargesParent", chargesParent, engine::kNoSave);
  Field(v, "chargesSprites", chargesSprites, engine::kNoSave);
  Field(v, "seenBefore", seenBefore, engine::kNoTemplate);
  Field(v, "wasRotated", wasRotated, engine::kNoTemplate);
  Field(v, "myParticles", myParticles);
  Field(v, "isDragging", isDragging, engine::kRunTimeOnly);
  Field(v, "isTransiting", isTransiting, engine::kRunTimeOnly);
  // Derived from the boxes by SetSize, so it is marked as run-time state.
  Field(v, "size", size, engine::kRunTimeOnly);
}

}  // namespace game

namespace game {

// Works from the cached list, so RefreshBoxes must have run. Boxes are summed one by one, and a
// square covered by two of them counts twice.
int ItemMovement::GetSpacesNeeded() const {
  int total = 0;
  for (const auto& collider : boxCollider2Ds)
    if (collider) total += static_cast<int>(Rounded(collider->size().x * collider->size().y));
  return total;
}

// Needs no cached list and also counts boxes on child objects. It rounds each side before
// multiplying, where GetSpacesNeeded rounds the product: 1.4 by 1.4 gives 1 here and 2 there. For
// whole sizes both give the same.
int ItemMovement::GetSpacesNeededStatic(engine::GameObject* object) {
  if (!object) return 0;
  int total = 0;
  for (auto* collider : object->GetComponentsInChildren<engine::BoxCollider2D>(true))
    total += static_cast<int>(Rounded(collider->size().x) * Rounded(collider->size().y));
  return total;
}

// Returns the nearest lattice position for `point` without moving the item there, but does turn
// the item to the nearest quarter as a side effect. The turn comes first because it decides which
// extent lies along which axis.
engine::Vec2 ItemMovement::RoundPosition(engine::Vec2 point) {
  engine::Transform* t = transform();
  // 315 degrees snaps to a full turn, which the transform keeps as 0.
  const float snapped = std::fmod(Rounded(NormalisedAngle(t->rotation()) / 90.0f) * 90.0f, 360.0f);
  t->SetRotation(snapped);
  const bool turned = snapped == 90.0f || snapped == 270.0f;
  const float extentY = turned ? Rounded(size.x) : Rounded(size.y);
  const float extentX = turned ? Rounded(size.y) : Rounded(size.x);
  // An odd extent centres on a whole coordinate, an even one halfway between two. For v = 2.3,
  // extent 1 gives 2, while extent 2 gives 2.5, so the item covers the cells at 2 and 3.
  auto snapAxis = [](float v, float extent) {
    const bool odd = std::fmod(std::fabs(extent), 2.0f) == 1.0f;
    return odd ? Rounded(v) : Rounded(v - 0.5f) + 0.5f;
  };
  return {snapAxis(point.x, extentX), snapAxis(point.y, extentY)};
}

// Clamps a wanted position to the area around the parent and leaves the item where it is. `size`
// must be set; a quarter turn swaps its axes.
engine::Vec2 ItemMovement::LimitPosition(engine::Vec2 worldPoint) const {
  const bool turned = IsQuarterTurned(transform()->rotation());
  // Slightly less than half the extent, so a small part of the item may pass the limit: an item 2
  // wide uses 0.9 instead of 1.
  const float hx = 0.45f * (turned ? size.y : size.x);
  const float hy = 0.45f * (turned ? size.x : size.y);
  engine::Transform* parent = transform()->parent();
  const engine::Vec3 p = parent ? parent->position() : engine::Vec3{};
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  const engine::Vec3 u = gm && gm->upperLeft ? gm->upperLeft->position() : engine::Vec3{};
  // The horizontal range mirrors the upper-left marker around the parent. With the parent at x =
  // 0, the marker at x = -8 and an item 2 wide, it runs from -7.1 to 7.1. Without a marker the two
  // ends cross, which the clamp below tolerates.
  const float minX = p.x + u.x + hx, maxX = p.x - u.x - hx;
  const float minY = p.y + hy - 0.5f - 7.65f, maxY = p.y + u.y - hy - 2.3f;
  // The lower end is tested first, so an empty range still gives one of its ends.
  auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  return {clamp(worldPoint.x, minX, maxX), clamp(worldPoint.y, minY, maxY)};
}

// Reports what the item would cover at `worldPoint` by moving it there for the queries and then
// putting it back. Both lists are cleared first, so earlier contents are lost. A `scale` below 1
// makes the test more lenient.
void ItemMovement::TestAtPosition(engine::Vec2 worldPoint, std::vector<engine::GameObject*>& cells,
                                  std::vector<engine::GameObject*>& items, float scale,
                                  bool findOutOfGrid) {
  RefreshBoxes();
  cells.clear();
  items.clear();

  engine::Transform* t = transform();
  const engine::Vec3 home = t->position();
  // The colliders' world positions follow the item, so the move must come before they are read.
  // There is no return until the old position is restored below.
  t->SetPosition({worldPoint.x, worldPoint.y, 0});
  std::vector<engine::BoxCollider2D*> hits;
  for (const auto& ref : boxCollider2Ds) {
    engine::BoxCollider2D* collider = ref.Get();
    if (!collider) continue;
    engine::Transform* ct = collider->transform();
    const engine::Vec3 centre = ct->TransformPoint(collider->offset());
    // The collider's size is in local units and needs the world scale applied by hand; for the
    // offset, TransformPoint has already done so. At scale 1 a 2 by 1 box is queried as 1.96 by
    // 0.98.
    const engine::Vec3 lossy = ct->lossyScale();
    // Shrunk so that a snapped item's boxes stay off the neighbouring cells.
    const engine::Vec2 box{collider->size().x * lossy.x * 0.98f * scale,
                           collider->size().y * lossy.y * 0.98f * scale};
    for (engine::BoxCollider2D* hit :
         engine::Physics2D::OverlapBoxAll({centre.x, centre.y}, box, ct->rotation()))
      if (std::find(hits.begin(), hits.end(), hit) == hits.end()) hits.push_back(hit);
  }
  // Restored before the hits are sorted out, since that part only reads tags and components.
  t->SetPosition(home);

  for (engine::BoxCollider2D* hit : hits) {
    engine::GameObject* object = hit->gameObject();
    if (object == gameObject()) continue;
    if (object->CompareTag("GridSquare")) {
      cells.push_back(object);
    } else if (object->CompareTag("Item")) {
      // An item may be hit through several of its objects; the check below lists it once, by the
      // object that holds its Item2.
      Item2* other = object->GetComponentInParent<Item2>(true);
      if (!other) continue;
      engine::GameObject* otherObject = other->gameObject();
      if (std::find(items.begin(), items.end(), otherObject) != items.end()) continue;
      auto* movement = otherObject->GetComponent<ItemMovement>();
      // Items outside the grid are reported only on request, and those without an ItemMovement not
      // at all.
      if (movement && (findOutOfGrid || movement->inGrid)) items.push_back(otherObject);
    }
  }
}

// Takes the boxes on the item's own object only, not those of its children. The list is rebuilt
// from scratch, so removed colliders do not linger.
void ItemMovement::RefreshBoxes() {
  boxCollider2Ds.clear();
  for (auto* collider : gameObject()->GetComponents<engine::BoxCollider2D>())
    boxCollider2Ds.emplace_back(collider);
}

// Merges the listed boxes into one extent in the item's own frame, so RefreshBoxes must come
// first. The angle is not included, which is why RoundPosition and LimitPosition swap the axes
// themselves.
void ItemMovement::SetSize() {
  float left = 999, bottom = 999, right = -999, top = -999;
  for (const auto& collider : boxCollider2Ds) {
    if (!collider) continue;
    const engine::Vec2 o = collider->offset(), s = collider->size();
    left = std::min(left, o.x - s.x / 2);
    right = std::max(right, o.x + s.x / 2);
    bottom = std::min(bottom, o.y - s.y / 2);
    top = std::max(top, o.y + s.y / 2);
  }
  // With no box in the list the starting values remain, right at -999 and left at 999, and the
  // size becomes zero.
  if (right < left) {
    size = {0, 0};
    return;
  }
  size = {right + std::fabs(left), top + std::fabs(bottom)};
}

// Fills only the references that are still empty, so repeated calls are cheap once all are found.
// A lookup can fail, and callers still have to test the result.
void ItemMovement::FindManagers() {
  if (!myItem) myItem = gameObject()->GetComponent<Item2>();
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (!gameManager)
    gameManager = GameManager::Instance ? GameManager::Instance.Get()
                                        : engine::World::FindObjectOfType<GameManager>();
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

// Finds the cells from the item's present position and angle, so it has to run before the item is
// moved away; otherwise other cells would be switched. Only the renderers are toggled, so the
// colliders of covered cells can still be found when they are reopened.
void ItemMovement::SetCellsOpen(bool open) {
  std::vector<engine::GameObject*> cells, items;
  const engine::Vec3 pivot = transform()->position();
  TestAtPosition({pivot.x, pivot.y}, cells, items, 1, false);
  for (engine::GameObject* cell : cells) {
    auto* renderer = cell->GetComponent<engine::SpriteRenderer>();
    if (!renderer) continue;
    // The item draws at the layer of the cells it covers.
    if (!open && spriteRenderer) spriteRenderer->sortingOrder = renderer->sortingOrder;
    renderer->SetEnabled(open);
  }
}

void ItemMovement::CoverCells() { SetCellsOpen(false); }

// The common last step of adding and removing. It has to follow the changes to `inGrid`, the
// counters and the cells, so that what is recomputed here sees the new state.
void ItemMovement::AfterGridChange() {
  if (gameFlowManager) gameFlowManager->CheckConstants();
  Item2::GetAllEffectTotals();
  if (!itemMovementManager) itemMovementManager = ItemMovementManager::Find();
  if (ItemMovementManager* manager = itemMovementManager.Get()) {
    manager->CheckForMovementPublic();
    if (auto puzzle = RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::puzzleMode))
      manager->CheckAllForValidPlacementPublic(*puzzle);
  }
}

// Expects the item to stand at its final place already, since the covered cells are looked up from
// there. Call it once per placement: the counters are plain steps, and a second call would count
// the item twice.
void ItemMovement::AddToGrid() {
  if (!myItem) FindManagers();
  // The purchase runs on the combat flow's object, so it outlives a drag's routines.
  if (myItem && myItem->isForSale) {
    if (gameFlowManager)
      gameFlowManager->StartRoutine(RemoveCostAfterDelay());
    else
      StartRoutine(RemoveCostAfterDelay());
  }
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kPutDownSound);
  // Set before the onAdd effects run, so that an area search made during them, which filters by
  // this flag, includes the item.
  inGrid = true;
  // RemoveFromGrid gives this one back, so both must test the same flag.
  if (returnsToOutOfInventoryPosition && gameManager) gameManager->ChangeItemsAllowedToTake(-1);
  if (gameFlowManager)
    gameFlowManager->ConsiderAllEffectsPublic(Item2::Trigger::ActionTrigger::onAdd, myItem);
  if (gameManager) ++gameManager->objsInGrid;
  SetCellsOpen(false);
  // Moves the tutorial on from organising to rotating when the second item enters the grid,
  // provided the rotation hint was not shown yet.
  if (gameManager && gameManager->objsInGrid == 2 && !gameManager->rotateTutorialShown) {
    if (!_tutorialManager) _tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
    if (_tutorialManager &&
        _tutorialManager->tutorialSequence == TutorialManager::TutorialSequence::organizeChest)
      _tutorialManager->tutorialSequence = TutorialManager::TutorialSequence::rotateItem;
  }
  CreateBorder();
  AfterGridChange();
  if (gameManager) gameManager->HideMoveTutorial();
}

engine::Routine ItemMovement::RemoveCostAfterDelay() {
  if (!returnsToOutOfInventoryPosition) co_return;
  // The item may be destroyed during the waits while the routine lives on in another object. After
  // them it is reached only through this reference, which is tested first.
  engine::Ref<ItemMovement> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  Store* store = engine::World::FindObjectOfType<Store>();
  if (!self || !store || !self->myItem) co_return;
  // Charges the negative of the cost: an item costing 5 changes the gold by -5. RemoveFromGrid
  // returns the same amount for an offer taken out again.
  if (GameManager* gm = GameManager::Instance.Get()) gm->ChangeGold(-self->myItem->cost);
  store->AddFakeGold();
  store->AddCost();
}

// Undoes AddToGrid and must run while the item still stands on its cells, because they are found
// again from its position.
void ItemMovement::RemoveFromGrid() {
  if (!myItem) FindManagers();
  hoverTime = 0;
  RemoveAllHighlights();
  if (myItem) myItem->RemoveCard();
  // The items this one displaced come back once its cells are open again (below), so that
  // their fit tests no longer see it and its cells do not reopen under them.
  const auto displaced = std::move(itemsReplacedByThisCurse);
  // Leaves the member empty for certain after the move, so a later removal does not send the same
  // items back twice.
  itemsReplacedByThisCurse = {};
  Store* store = engine::World::FindObjectOfType<Store>();
  if (store && myItem) {
    // Trimmed and compared without regard to case, so stray spaces or other capitals in the
    // display name do not matter. The rest of the removal still runs after this branch.
    if (engine::EqualsIgnoreCase(engine::Trim(myItem->displayName), kTastyFlyItem.str())) {
      store->GetFly();
      inGrid = false;
      DelayDestroy();
    }
  }
  // An offer being destroyed is not put back on sale: no gold returns and the keeper says nothing.
  if (myItem && myItem->isForSale && !myItem->isOwned && !myItem->destroyed) {
    if (gameManager) gameManager->ChangeGold(myItem->cost);
    if (store) store->RemoveCost(myItem->cost, myItem.Get());
  }
  // The onRemove effects run before `inGrid` is cleared below, so an ordinary item still counts as
  // placed while they are considered.
  if (gameFlowManager)
    gameFlowManager->ConsiderAllEffectsPublic(Item2::Trigger::ActionTrigger::onRemove, myItem);
  if (returnsToOutOfInventoryPosition && gameManager) gameManager->ChangeItemsAllowedToTake(1);
  inGrid = false;
  if (myItem) myItem->RemoveModifiers({Item2::Modifier::Length::whileActive}, -1);
  if (gameManager) --gameManager->objsInGrid;
  SetCellsOpen(true);
  // A displaced item may have been destroyed in the meantime, hence the test of each reference.
  for (const engine::Ref<ItemMovement>& other : displaced)
    if (other) other->MoveBackAfterCursePlacement();
  ClearBorders();
  AfterGridChange();
}

void ItemMovement::Rotate(float angle) {
  if (!gameManager) FindManagers();
  // A placed item must not turn: its covered cells are found again from its angle on removal, and
  // a turn in between would reopen the wrong ones.
  if (inGrid) return;
  if (gameManager) {
    if (gameManager->reorgnizeItem.Get() == gameObject()) return;
    // While some item is being dragged, only that one may turn.
    if (gameManager->draggingItem && gameManager->draggingItem.Get() != this) return;
  }
  wasRotated = true;
  const bool dragged = gameManager && gameManager->draggingItem.Get() == this;
  engine::Camera* camera = engine::Camera::main();
  if (dragged && camera) {
    // A dragged item turns about the pointer, so the point under the pointer stays there. Without
    // a camera it turns about its own pivot, like an item at rest.
    engine::Vec3 pointer = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
    pointer.z = 0;
    transform()->RotateAround(pointer, angle);
  } else {
    transform()->Rotate(angle);
  }
}

void ItemMovement::SetupPositionAndParent() {
  engine::GameObject* itemParent = engine::World::FindWithTag("ItemParent");
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (itemParent) {
    engine::Vec3 p = transform()->position();
    // Only the depth is taken from the item parent; x and y stay as they were.
    p.z = itemParent->transform()->position().z;
    transform()->SetPosition(p);
  }
  if (moveToItemTransform) {
    if (itemParent) transform()->SetParent(itemParent->transform(), true);
    if (spriteRenderer && spriteRenderer->sortingLayerName == "ItemOnUI") {
      spriteRenderer->sortingLayerName = "Default";
      spriteRenderer->sortingOrder = 0;
      // Levels the item with its new parent, so it has to come after SetParent.
      engine::Vec3 local = transform()->localPosition();
      local.z = 0;
      transform()->SetLocalPosition(local);
    }
  } else {
    // An item that stays under its present parent remembers the canvas group above it, if there is
    // one.
    canvasGroup = gameObject()->GetComponentInParent<engine::CanvasGroup>(true);
  }
}

// Returns the world centre of each unit square of the item's boxes, child objects included.
// Nothing removes repeats, so overlapping boxes give the same centre twice.
std::vector<engine::Vec2> ItemMovement::FindAllCollidersFromColliders() const {
  std::vector<engine::Vec2> centres;
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
    const engine::Vec2 o = collider->offset(), s = collider->size();
    for (int j = 0; j < s.x; ++j)
      for (int k = 0; k < s.y; ++k) {
        // For a box 3 by 1 with no offset the local centres are x = -1, 0 and 1 with y = 0;
        // TransformPoint then applies the collider's place and angle.
        const engine::Vec3 w = collider->transform()->TransformPoint(
            {o.x + j - s.x / 2 + 0.5f, o.y + k - s.y / 2 + 0.5f, 0});
        centres.push_back({w.x, w.y});
      }
  }
  return centres;
}

std::vector<engine::Vec2> ItemMovement::FindAllColliders() const {
  return FindAllCollidersFromColliders();
}

// Picks the border piece nearest to the pivot, because the pivot itself can fall between cells.
// For an item 2 wide both pieces lie 0.5 away and the earlier child wins. Without pieces the pivot
// is returned.
engine::Vec2 ItemMovement::FindCenterCollider() const {
  const engine::Vec3 pivot = transform()->position();
  engine::Vec2 best{pivot.x, pivot.y};
  if (!itemBackgroundBordersParent) return best;
  float bestDistance = 99;
  for (engine::Transform* piece : itemBackgroundBordersParent->children()) {
    const engine::Vec3 p = piece->position();
    const float d = std::hypot(p.x - pivot.x, p.y - pivot.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = {p.x, p.y};
    }
  }
  return best;
}

// Compares in the local space of the borders' parent, so the item's place and angle do not matter.
// The tolerance of 0.3 is below half a cell: a piece at (0, 0) matches (0.2, 0.2) but not (0.5,
// 0).
bool ItemMovement::BlockHere(engine::Vec2 localPoint) const {
  if (!itemBackgroundBordersParent) return false;
  for (engine::Transform* piece : itemBackgroundBordersParent->children()) {
    const engine::Vec3 p = piece->localPosition();
    if (std::fabs(p.x - localPoint.x) < 0.3f && std::fabs(p.y - localPoint.y) < 0.3f) return true;
  }
  return false;
}

}  // namespace game
