// ItemMovement: moving an item with the pointer, the pick-up, the ghost that follows the pointer,
// the drop resolution and the combat move of Movable items.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/NotAvailable.h"
#include "backpack/Carving.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/ItemMovementManager.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/Store.h"
#include "dungeon/UIADAddCoin.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm43{engine::ContentKind::TextKey, "gm43"};
const engine::ContentName kTextGm32{engine::ContentKind::TextKey, "gm32"};
const engine::ContentName kTextGmSatchel2{engine::ContentKind::TextKey, "gmSatchel2"};
const engine::ContentName kTextGm33{engine::ContentKind::TextKey, "gm33"};
const engine::ContentName kTextGm36{engine::ContentKind::TextKey, "gm36"};
const engine::ContentName kTextGmillusory{engine::ContentKind::TextKey, "gmillusory"};
const engine::ContentName kTextGm34{engine::ContentKind::TextKey, "gm34"};
const engine::ContentName kTextGm35{engine::ContentKind::TextKey, "gm35"};
const engine::ContentName kCarvingPlaySound{engine::ContentKind::Sound, "carvingPlay"};
const engine::ContentName kUseItemState{engine::ContentKind::AnimatorState, "Player_UseItem"};

}  // namespace

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Phase = GameManager::InventoryPhase;
using BattlePhase = GameFlowManager::BattlePhase;

namespace {

const engine::ContentName kPickUpSound{engine::ContentKind::Sound, "pickup"};
// The item controller's flag for a hovered item; nothing hovers items, so it stays false.
const std::string kHoveringFlag = "hovering";

// Both ghost tints are 60% opaque and differ only in hue; OnFrame writes the same 0.6 into the
// alpha on each drag frame, so the two places have to change together.
constexpr engine::Color kGhostFits{1, 1, 1, 0.6f};
constexpr engine::Color kGhostRefused{1, 0, 0, 0.6f};
constexpr engine::Color kDimmedCell{0.4f, 0.4f, 0.4f, 1};
// The speed at which a swapped item or a refused combat move glides into place.
constexpr float kGlideSpeed = 12;
// A loose item dropped below this local height goes to the floor row.
constexpr float kFloorLine = -2.8f;

// An item can carry several types at once, so this searches the whole list. A null item has no
// type and gives false, which lets callers pass a Ref's pointer unchecked.
bool HasType(const Item2* item, Item2::ItemType type) {
  return item &&
         std::find(item->itemType.begin(), item->itemType.end(), type) != item->itemType.end();
}

bool IsCurseObject(GameObject* object) {
  return HasType(object ? object->GetComponent<Item2>() : nullptr, Item2::ItemType::Curse);
}

// The gravity pass or the puzzle check moves items now.
bool PassesRunning(bool withPuzzle) {
  // Without a manager in the scene nothing counts as running. StartDrag also waits for the puzzle
  // check, while PressMayDrag and the drop look at the gravity pass alone.
  const auto* passes = engine::World::FindObjectOfType<ItemMovementManager>();
  return passes && (passes->isRunning || (withPuzzle && passes->isCheckingForPuzzle));
}

// Compares object identity, so another item of the same kind does not count as listed.
bool Listed(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
  return std::any_of(list.begin(), list.end(),
                     [object](const Ref<GameObject>& g) { return g.Get() == object; });
}

// A test build's designer switch lets the player move any curse.
bool TestingMovesCurses() {
  const auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
  return tutorial && tutorial->playType == TutorialManager::PlayType::testing &&
         tutorial->allowCursesToBeMoved;
}

// Returns false and leaves `out` untouched when there is no main camera, so a caller must test the
// result or bring its own fallback, as StartDrag does with the item's position.
bool ScreenToWorld(Vec2 screen, Vec2& out) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const Vec3 w = camera->ScreenToWorldPoint(screen);
  out = {w.x, w.y};
  return true;
}

bool PointerWorld(Vec2& out) { return ScreenToWorld(engine::Input::pointerPosition(), out); }

// The position of a cell relative to the grid parent, as the special reorganisation lists them.
Vec2 CellPlace(GameObject* cell) {
  const Vec3 l = cell->transform()->localPosition();
  return {l.x, l.y};
}

}  // namespace

// By its type, as the press handler tells carvings apart.
bool ItemMovement::IsCarving() const { return HasType(myItem.Get(), Item2::ItemType::Carving); }

// Takes a text key, not finished text; the language manager looks the wording up. Without a game
// manager nothing is shown.
void ItemMovement::PopUp(const char* key) const {
  if (GameManager* gm = gameManager.Get()) gm->CreatePopUp(LanguageManager::TextOf(key));
}

// The Vec2 as third argument selects the throw-out form of Move; a float and an int there would
// select the return-home form. Clearing `inGrid` keeps StopDrag from placing the item at its end,
// even when a branch had already set the flag.
void ItemMovement::ThrowOut() {
  const Vec3 p = transform()->position();
  StartRoutine(Move(Vec2{p.x, p.y}, 0, Vec2{}));
  inGrid = false;
}

// ---- Pick-up ------------------------------------------------------------------------------------

bool ItemMovement::PressMayDrag() const {
  // The tests run from general to particular: what blocks any drag comes first, then the cases
  // that allow one whatever the item's play type, and last the Movable item, which needs the
  // player's turn and costs that can be paid.
  const GameManager* gm = gameManager.Get();
  const GameFlowManager* flow = gameFlowManager.Get();
  if (!gm || !myItem || !moveToItemTransform || PassesRunning(false)) return false;
  // An open event blocks dragging unless it is itself a reorganisation that asks the player to
  // move items.
  if (gm->viewingEvent && !gm->inSpecialReorg) return false;
  if (IsCarving() && !inGrid) return true;
  if (gm->inventoryPhase == Phase::open) return true;
  // Loose items may be picked up freely here; an item already in the grid has to be on the
  // reorganisation's list.
  if (gm->inventoryPhase == Phase::specialReorganization &&
      (!inGrid || Listed(gm->itemsForSpecialReorganization, gameObject())))
    return true;
  if (myItem->playType != Item2::PlayType::Movable || !flow ||
      flow->battlePhase != BattlePhase::playerTurn)
    return false;
  return myItem->CanBeUsedActive(true, myItem->costs, true);
}

// A refused press ends here without feedback. The refusals with a pop-up or a shake belong to
// StartDrag, which runs only once PressMayDrag has agreed.
void ItemMovement::OnBeginDrag(engine::PointerEventData& e) {
  FindManagers();
  if (isDragging || isTransiting || !PressMayDrag()) return;
  // The item keeps its offset from where the press began, not from where the drag set in.
  Vec2 press;
  if (ScreenToWorld(e.pressPosition, press)) pressPoint_ = press;
  // `myItem` and `gameManager` can be used unchecked because PressMayDrag returns false when
  // either is missing.
  const bool combatMove = myItem->playType == Item2::PlayType::Movable &&
                          gameManager->inventoryPhase != Phase::open &&
                          gameManager->inventoryPhase != Phase::specialReorganization;
  StartDrag();
  // StartDrag can refuse without a return value, so `isDragging` is the sign that the pick-up
  // happened. Cells are dimmed after it, when the lifted item's own cells are open again and can
  // count as targets.
  if (combatMove && isDragging) ShowSquaresForMovement(myItem->moveArea);
}

void ItemMovement::OnDrag(engine::PointerEventData& /*e*/) {}

// The refusals all come before any drag state is written, so an early return leaves `isDragging`
// false and the item where it lies. From `draggingItem` onwards the pick-up goes through, and
// StopDrag or FinishCombatMove has to undo the visual changes made here.
void ItemMovement::StartDrag() {
  FindManagers();
  GameManager* gm = gameManager.Get();
  GameFlowManager* flow = gameFlowManager.Get();
  if (!flow || !gm || GameManager::BlockItemClicked) return;
  // Effects being resolved block a pick-up, except in a special reorganisation.
  if (flow->isCheckingEffects && gm->inventoryPhase != Phase::specialReorganization) return;
  if (PassesRunning(true) || !myItem) return;
  // With the backpack open during a battle carvings stay put; outside battle, or in combat with
  // the backpack not open, they pass this test.
  if (IsCarving() && gm->inventoryPhase == Phase::open &&
      flow->battlePhase != BattlePhase::outOfBattle) {
    PopUp(kTextGm43.c_str());
    return;
  }
  if (myItem->IsLocked()) {
    PopUp(kTextGm32.c_str());
    StartRoutine(Shake());
    return;
  }
  if (satchelLocked) {
    PopUp(kTextGmSatchel2.c_str());
    StartRoutine(Shake());
    return;
  }
  // A loose item with a home spot counts against the number the player may still take. With 0 left
  // the press opens the extra-item window instead of starting a drag; with 1 left it goes on.
  if (!inGrid && returnsToOutOfInventoryPosition && gm->numOfItemsAllowedToTake < 1) {
    gm->OpenExtraItemWindow(HasType(myItem.Get(), Item2::ItemType::Relic));
    return;
  }
  // This phase is what StopDrag reads to choose the combat drop, so a pick-up in the player's turn
  // with the backpack locked ends in StopDragInCombat or FinishCombatMove.
  if (flow->battlePhase == BattlePhase::playerTurn && gm->inventoryPhase == Phase::locked)
    gm->inventoryPhase = Phase::inCombatMove;
  Store* store = engine::World::FindObjectOfType<Store>();
  if (myItem->isOwned && store) store->ShowSellText(myItem.Get());
  // Curses move only when a special reorganisation lists them or the testing switch is on.
  if (HasType(myItem.Get(), Item2::ItemType::Curse) &&
      !Listed(gm->itemsForSpecialReorganization, gameObject()) && !TestingMovesCurses()) {
    PopUp(kTextGm33.c_str());
    StartRoutine(Shake());
    return;
  }

  gm->draggingItem = this;
  AddHighlights();
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kPickUpSound);
  // The preview copies the sprite, material and sorting order before the item itself is tinted and
  // raised below, so it shows the normal look while the item turns into the ghost.
  if (mousePreview) {
    mousePreview->gameObject()->SetActive(true);
    engine::SpriteRenderer* preview = PreviewRenderer();
    if (!preview && transform()->childCount() > 0)
      preview = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (preview && spriteRenderer) {
      preview->sprite = spriteRenderer->sprite;
      preview->SetSharedMaterial(spriteRenderer->sharedMaterial());
      preview->sortingOrder = spriteRenderer->sortingOrder;
      preview->color = engine::Color::White();
    }
  }
  if (engine::SpriteRenderer* own = spriteRenderer.Get()) {
    own->color = kGhostFits;
    // The old order is stored before it is raised, as FinishCombatMove puts it back. The ghost
    // draws at order 1 or higher: 0 becomes 1, while 3 stays 3.
    _startDragSortingOrder = own->sortingOrder;
    own->sortingOrder = std::max(own->sortingOrder, 1);
  }
  // Rotation and position are kept from before the first ghost move. A refused combat move returns
  // to them, and SwapWith measures the swap distance from `startPosition`.
  startRotation = transform()->rotation();
  startPosition = transform()->position();
  Vec2 pointer;
  if (pressPoint_) {
    pointer = *pressPoint_;
  } else if (!PointerWorld(pointer)) {
    pointer = {startPosition.x, startPosition.y};
  }
  // The press point serves one drag only; a later StartDrag without one falls back on the current
  // pointer.
  pressPoint_.reset();
  // The grip offset keeps the item from jumping to the pointer. With the item at (3, 1) and the
  // press at (2.7, 1.2) it is (0.3, -0.2), so a pointer at (5, 4) asks for (5.3, 3.8) before
  // limiting and snapping.
  difference = Vec2{startPosition.x, startPosition.y} - pointer;
  isDragging = true;
  dropStarted_ = false;
  myItem->RemoveCard();
  // `liftedFromGrid` outlives the removal: it tells SwapWith that a vacated place exists for the
  // other item, and FinishCombatMove that a refused item goes back into the grid.
  if (inGrid) {
    RemoveFromGrid();
    liftedFromGrid = true;
  } else {
    liftedFromGrid = false;
  }
}

// ---- The drag -----------------------------------------------------------------------------------

void ItemMovement::OnFrame() {
  // Only the item itself: a scene without managers must not be searched every frame.
  if (!myItem) myItem = gameObject()->GetComponent<Item2>();
  if (engine::Animator* a = animator.Get()) a->SetBool(kHoveringFlag, isHovering);
  // The flag lasts one frame; whatever sets it has to do so again each frame to keep the item
  // hovered.
  isHovering = false;
  // A destroyed item can still receive frames, so its renderers, marks, animator and card are
  // switched off here each time, and a drag in progress ends without a drop.
  if (myItem && myItem->destroyed) {
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    if (engine::SpriteRenderer* preview = PreviewRenderer()) preview->SetEnabled(false);
    if (curseSymbol) curseSymbol->SetEnabled(false);
    if (mouseCurseSymbol) mouseCurseSymbol->SetEnabled(false);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    myItem->RemoveCard();
    isDragging = false;
  }
  // The curse marks follow whichever of the item and its preview copy is shown.
  if (curseSymbol && spriteRenderer) {
    curseSymbol->SetEnabled(spriteRenderer->enabled());
    curseSymbol->color = spriteRenderer->color;
    curseSymbol->sortingOrder = spriteRenderer->sortingOrder;
    curseSymbol->sortingLayerName = spriteRenderer->sortingLayerName;
  }
  if (mouseCurseSymbol) {
    engine::SpriteRenderer* preview = PreviewRenderer();
    // An enabled renderer is not enough, because the preview is usually hidden by deactivating its
    // object; both have to be on for the mark to show.
    const bool shown = preview && preview->enabled() && preview->gameObject()->activeInHierarchy();
    mouseCurseSymbol->SetEnabled(shown);
    if (shown) {
      mouseCurseSymbol->color = preview->color;
      mouseCurseSymbol->sortingOrder = preview->sortingOrder;
      if (curseSymbol) mouseCurseSymbol->sprite = curseSymbol->sprite;
    }
  }
  // An item in transit cannot be held. Returning here also skips the release test, so no drop
  // resolution starts for the cancelled drag.
  if (isTransiting) {
    if (myItem) myItem->RemoveCard();
    isDragging = false;
    return;
  }
  // A turn can leave the pivot in the same cell, where MoveToMouse reports no change, so the fit
  // has to be tested again explicitly.
  if (wasRotated) {
    wasRotated = false;
    ghostRefreshDue_ = true;
  }
  if (!isDragging) return;
  const bool moved = MoveToMouse();
  if (spriteRenderer) spriteRenderer->color.a = 0.6f;
  // The fit test and the highlights are renewed only on a change of cell or a turn, not on each
  // frame of the drag.
  if (moved || ghostRefreshDue_) {
    ghostRefreshDue_ = false;
    ShowGhostFit();
  }
  // `dropStarted_` lets one release start one StopDrag, even if `isDragging` were still set on a
  // later frame; StartDrag clears it for the next drag.
  if (!engine::Input::GetPointer() && !dropStarted_) {
    dropStarted_ = true;
    StartRoutine(StopDrag());
  }
}

bool ItemMovement::MoveToMouse() {
  Vec2 pointer;
  if (!PointerWorld(pointer)) return false;
  // The limited, unsnapped point `c` places the preview, and the snapped point `s` places the
  // item. Snapping happens in the parent's space because the lattice belongs to the parent, hence
  // the conversion in between.
  const Vec2 c = LimitPosition(pointer + difference);
  engine::Transform* parent = transform()->parent();
  const Vec3 local = parent ? parent->InverseTransformPoint({c.x, c.y, 0}) : Vec3{c.x, c.y, 0};
  const Vec2 s = RoundPosition({local.x, local.y});
  const Vec3 now = transform()->localPosition();
  const bool moved = s.x != now.x || s.y != now.y;
  transform()->SetLocalPosition({s.x, s.y, -2});
  // The preview is a child of the item, so it is placed after the item has moved; the other way
  // round, the item's step would drag it away from the pointer. Its world depth is kept.
  if (mousePreview) {
    const float z = mousePreview->position().z;
    mousePreview->SetPosition({c.x, c.y, z});
  }
  return moved;
}

void ItemMovement::ShowGhostFit() {
  GameManager* gm = gameManager.Get();
  if (gm && gm->draggingCard && myItem)
    gm->draggingCard->GetDescriptions(myItem.Get(), gameObject());
  // Old highlights go first, before any return, so the reach shown for the previous cell does not
  // linger when the ghost leaves the grid or stops fitting.
  RemoveAllHighlights();
  const Vec3 p = transform()->position();
  std::vector<GameObject*> cells, items;
  TestAtPosition({p.x, p.y}, cells, items, 1, false);
  engine::SpriteRenderer* own = spriteRenderer.Get();
  if (!own) return;
  // Off the grid there is nothing to snap to, so the ghost hides and the preview at the pointer
  // stands alone. StopDrag and the combat drops enable the renderer again.
  if (cells.empty()) {
    own->SetEnabled(false);
    return;
  }
  own->SetEnabled(true);
  // An item that needs 3 cells fits with 3 found and no item under it; 2 cells, or 3 with an item
  // among them, tint it red.
  const bool fits = static_cast<int>(cells.size()) == GetSpacesNeeded() && items.empty();
  own->color = fits ? kGhostFits : kGhostRefused;
  // A carving shows its reach wherever it is held; anything else only where it would fit.
  if (fits || IsCarving()) AddHighlights();
}

// ---- The drop -----------------------------------------------------------------------------------

namespace {

// Everything the fit test and the rules found for one drop.
struct DropSite {
  std::vector<GameObject*> cells;
  std::vector<GameObject*> items;
  bool lockedUnder = false;
  // Starts true because only a special reorganisation restricts the spot; in other phases, and off
  // the grid, the drop keeps this value.
  bool spotAllowed = true;
  bool runicRefused = false;
};

}  // namespace

// The combat phase leaves early for its own drop. Otherwise the order is deck, sale to the store,
// fit test, and then one chain of cases in which the first match decides. The chain mostly sets
// `inGrid` and starts glides; the placing itself is done once, at the end.
engine::Routine ItemMovement::StopDrag() {
  Ref<ItemMovement> self(this);
  FindManagers();
  GameManager* gm = gameManager.Get();
  Item2::SetAllItemColors();
  if (gm) gm->draggingItem = nullptr;

  if (gm && gm->inventoryPhase == Phase::inCombatMove) {
    if (IsCarving()) {
      co_await StopDragInCombat();
    } else {
      FinishCombatMove();
    }
    co_return;
  }
  isDragging = false;
  // A carving dropped on the deck's undrawn-pile icon joins the deck; it now lies off the grid.
  DropOnDeck();

  // The sale needs an owned item whose pivot lies over the store's collider. When the store takes
  // it, the drop ends at once and nothing is placed.
  Store* store = engine::World::FindObjectOfType<Store>();
  const Vec3 pivot = transform()->position();
  if (store && myItem && myItem->isOwned) {
    store->HideSellText();
    for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapPointAll({pivot.x, pivot.y})) {
      Store* keeper = hit->gameObject()->GetComponent<Store>();
      if (keeper && store->BuyPlayerItem(myItem.Get())) co_return;
    }
  }

  const int need = GetSpacesNeeded();
  DropSite site;
  TestAtPosition({pivot.x, pivot.y}, site.cells, site.items, 1, false);
  // Locked items are looked for before the list is narrowed to grid items. The first one found
  // gives the message and the shake, so several locked items do not stack pop-ups.
  for (GameObject* other : site.items) {
    Item2* item = other->GetComponent<Item2>();
    if (item && item->IsLocked()) {
      PopUp(kTextGm32.c_str());
      if (auto* handle = other->GetComponent<ItemMovement>()) handle->StartRoutine(handle->Shake());
      site.lockedUnder = true;
      break;
    }
  }
  std::erase_if(site.items, [](GameObject* other) {
    auto* handle = other->GetComponent<ItemMovement>();
    return !handle || !handle->inGrid;
  });
  // The item has to be listed, and a single allowed cell under it is enough; the others may lie
  // outside the allowed area.
  if (gm && gm->inventoryPhase == Phase::specialReorganization && !site.cells.empty()) {
    site.spotAllowed =
        Listed(gm->itemsForSpecialReorganization, gameObject()) &&
        std::any_of(site.cells.begin(), site.cells.end(), [gm](GameObject* cell) {
          const auto& allowed = gm->areasForSpecialReorganization;
          return std::find(allowed.begin(), allowed.end(), CellPlace(cell)) != allowed.end();
        });
  }
  if (!IsCarving() && !HasType(myItem.Get(), Item2::ItemType::ManaStone))
    site.runicRefused = !RunicRuleAllows(site.cells);

  // `exact` says only that each needed cell is there; items may still lie on them. An item of 2
  // cells hanging half over the edge finds 1 and is not exact.
  const bool exact = static_cast<int>(site.cells.size()) == need;
  // A price equal to the purse is affordable: cost 10 with 10 gold passes, 11 does not.
  const bool cannotPay =
      store && myItem && myItem->isForSale && gm && myItem->cost > gm->GetCurrentGold();
  // Carvings are summoned into the grid through the combat branch above. Dropped over any cell
  // here, one gets the message and stays out.
  if (IsCarving() && !site.cells.empty()) {
    PopUp(kTextGm36.c_str());
    inGrid = false;
  } else if (!site.cells.empty() && cannotPay) {
    UIADAddCoin::Offer(nullptr);
    store->CannotAfford();
    ThrowOut();
  } else if (!site.spotAllowed || PassesRunning(false)) {
    PopUp(kTextGm36.c_str());
    ThrowOut();
  } else if (site.runicRefused) {
    PopUp(kTextGmillusory.c_str());
    ThrowOut();
  } else if (exact && site.items.empty()) {
    inGrid = true;
  } else if (site.cells.empty()) {
    // The home spot is stored in the parent's space, while Move takes a world point, hence the
    // conversion. Without a home spot the item settles where the preview was held, since its own
    // position is the snapped one.
    inGrid = false;
    if (returnsToOutOfInventoryPosition) {
      engine::Transform* parent = transform()->parent();
      const Vec3 home =
          parent ? parent->TransformPoint(outOfInventoryPosition) : outOfInventoryPosition;
      StartRoutine(Move(Vec2{home.x, home.y}, outOfInventoryRotation, 0));
    } else if (!IsCarving() && mousePreview) {
      const Vec3 at = mousePreview->position();
      transform()->SetPosition({at.x, at.y, transform()->position().z});
      // Only items below the floor line are sent on: one at local y -3 moves, one at -2 stays
      // where it was dropped.
      if (transform()->localPosition().y < kFloorLine)
        StartRoutine(Move(Vec2{at.x, at.y}, transform()->rotation(), 0));
    }
  } else if (exact && gm && gm->inventoryPhase == Phase::specialReorganization) {
    inGrid = true;
    if (std::any_of(site.items.begin(), site.items.end(), IsCurseObject)) {
      PopUp(kTextGm33.c_str());
      ThrowOut();
    } else {
      // The displaced items are remembered in `itemsReplacedByThisCurse`, as each may come back to
      // its spot later.
      for (GameObject* other : site.items)
        if (auto* handle = other->GetComponent<ItemMovement>()) {
          handle->MoveAwayFromCurse();
          itemsReplacedByThisCurse.emplace_back(handle);
        }
    }
  } else if (site.lockedUnder || static_cast<int>(site.cells.size()) < need) {
    ThrowOut();
  } else if (exact) {
    // A curse under the item cannot be swapped away, so one among several items refuses the whole
    // drop.
    if (std::any_of(site.items.begin(), site.items.end(), IsCurseObject)) {
      PopUp(kTextGm33.c_str());
      ThrowOut();
    } else {
      inGrid = true;
      SwapWith(site.items);
    }
  }

  // The steps above call into other items, the store and the managers; if this item went away
  // meanwhile, its members must not be touched.
  if (!self) co_return;
  if (inGrid) AddToGrid();
  // The ghost was held at local depth -2; resting items lie at 0.
  Vec3 local = transform()->localPosition();
  local.z = 0;
  transform()->SetLocalPosition(local);
  if (spriteRenderer) {
    spriteRenderer->color = engine::Color::White();
    spriteRenderer->SetEnabled(true);
  }
  // A throw-out started above shows the preview copy again at its next step, for its glide.
  if (mousePreview) {
    mousePreview->SetLocalPosition({0, 0, 0});
    mousePreview->gameObject()->SetActive(false);
  }
}

// Each item under the drop is offered the place that lies as far from it as this item has
// travelled, in the opposite direction. Picked up at (1, 2) and dropped at (3, 2), `d` is (2, 0),
// so an item at (3, 2) is tested at (1, 2). If it cannot go there, it is thrown out.
void ItemMovement::SwapWith(const std::vector<GameObject*>& under) {
  const Vec3 pivot = transform()->position();
  const Vec2 d{pivot.x - startPosition.x, pivot.y - startPosition.y};
  // This item counts as placed for the other items' fit tests.
  inGrid = true;
  for (GameObject* other : under) {
    auto* handle = other->GetComponent<ItemMovement>();
    if (!handle) continue;
    const Vec3 at = handle->transform()->position();
    std::vector<GameObject*> cells, items;
    handle->TestAtPosition({at.x - d.x, at.y - d.y}, cells, items, 1, false);
    handle->RemoveFromGrid();
    const bool destroyed = handle->myItem && handle->myItem->destroyed;
    // The exchange also needs this item to have come from the grid: a loose item vacated no place
    // that could be traded.
    if (static_cast<int>(cells.size()) == handle->GetSpacesNeeded() && items.empty() &&
        !destroyed && liftedFromGrid && RunicRuleAllows(cells)) {
      handle->transform()->SetPosition({at.x - d.x, at.y - d.y, at.z});
      handle->AddToGrid();
      // The item already stands in its new place, so its preview is set back to the old one and
      // glides over from there.
      if (handle->mousePreview) handle->mousePreview->SetPosition({at.x, at.y, 0});
      handle->StartRoutine(handle->MoveOverTime(kGlideSpeed));
    } else {
      handle->StartRoutine(handle->Move(Vec2{pivot.x, pivot.y}, 0, Vec2{}));
    }
  }
}

// ---- Combat moves -------------------------------------------------------------------------------

void ItemMovement::ShowSquaresForMovement(Item2Types::Area area) {
  FindManagers();
  GameManager* gm = gameManager.Get();
  if (!gm || !myItem) return;
  gm->inSpecialReorg = true;
  gm->inventoryPhase = Phase::inCombatMove;
  std::vector<Ref<Item2>> items;
  std::vector<Ref<GridSquare>> grids;
  myItem->FindItemsAndGridsinArea(items, grids, {area}, myItem->moveDistance);
  std::vector<Vec2> allowed;
  for (const Ref<GridSquare>& cell : grids) {
    auto* renderer = cell ? cell->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Covered cells have their renderer hidden, so an enabled renderer marks an open cell. Only
    // those become targets.
    if (renderer && renderer->enabled()) allowed.push_back(CellPlace(cell->gameObject()));
  }
  // Earlier dimming is undone before colours are recorded; otherwise the dimmed colour would be
  // stored as the original and stay after the drop.
  RestoreDimmedCells();
  if (engine::Transform* pack = gm->inventoryTransform.Get()) {
    for (auto* renderer :
         pack->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      if (!renderer->gameObject()->GetComponent<GridSquare>()) continue;
      const Vec2 place = CellPlace(renderer->gameObject());
      if (std::find(allowed.begin(), allowed.end(), place) != allowed.end()) continue;
      dimmedCells_.emplace_back(renderer, renderer->color);
      renderer->color = kDimmedCell;
    }
  }
  gm->areasForSpecialReorganization = std::move(allowed);
  Item2::SetAllItemColors();
}

void ItemMovement::RestoreDimmedCells() {
  for (auto& [renderer, colour] : dimmedCells_)
    if (renderer) renderer->color = colour;
  dimmedCells_.clear();
}

// Called only from StopDrag's combat branch, which has checked the game manager, so `gm` is used
// without a test.
void ItemMovement::FinishCombatMove() {
  GameManager* gm = gameManager.Get();
  isDragging = false;
  const Vec3 pivot = transform()->position();
  std::vector<GameObject*> cells, items;
  TestAtPosition({pivot.x, pivot.y}, cells, items, 1, false);
  const auto& allowed = gm->areasForSpecialReorganization;
  // One allowed cell under the item is enough, but `clean` still asks for every needed cell, no
  // item below and the runic rule.
  const bool onAllowedCell = std::any_of(cells.begin(), cells.end(), [&](GameObject* cell) {
    return std::find(allowed.begin(), allowed.end(), CellPlace(cell)) != allowed.end();
  });
  const bool clean = static_cast<int>(cells.size()) == GetSpacesNeeded() && items.empty() &&
                     RunicRuleAllows(cells);
  if (!(clean && onAllowedCell)) {
    // Back where it was picked up; the move is not made.
    transform()->SetPosition(startPosition);
    transform()->SetRotation(startRotation);
  }
  // AddToGrid covers the cells under the pivot, so it runs after the position has been settled
  // above. A refused item that was loose before the drag stays out of the grid.
  if (clean && onAllowedCell) {
    AddToGrid();
  } else if (liftedFromGrid) {
    AddToGrid();
  }
  Vec3 local = transform()->localPosition();
  local.z = 0;
  transform()->SetLocalPosition(local);
  if (spriteRenderer) {
    spriteRenderer->sortingOrder = _startDragSortingOrder;
    spriteRenderer->color = engine::Color::White();
    spriteRenderer->SetEnabled(true);
  }
  if (myItem) myItem->SetColor();
  if (mousePreview) {
    mousePreview->SetLocalPosition({0, 0, 0});
    mousePreview->gameObject()->SetActive(false);
  }
  // Colours, allowed cells and phase are reset whether the move succeeded or not; a leftover area
  // list would otherwise describe a finished move.
  RestoreDimmedCells();
  gm->areasForSpecialReorganization.clear();
  gm->inSpecialReorg = false;
  gm->inventoryPhase = Phase::locked;
}

engine::Routine ItemMovement::StopDragInCombat() {
  const Vec3 pivot = transform()->position();
  std::vector<GameObject*> cells, items;
  TestAtPosition({pivot.x, pivot.y}, cells, items, 1, false);
  bool fits = static_cast<int>(cells.size()) == GetSpacesNeeded();
  // The fit counts cells only, so overlap is judged separately. The canBePlayedOverOtherItems
  // effect lifts that ban but not the need for enough cells.
  if (!items.empty() && myItem &&
      !myItem->CheckForStatusEffect(Item2::ItemStatusEffect::Type::canBePlayedOverOtherItems)) {
    for (GameObject* other : items)
      if (other->name() != gameObject()->name()) PopUp(kTextGm34.c_str());
    fits = false;
  }
  auto* carving = gameObject()->GetComponent<Carving>();
  GameManager* gm = gameManager.Get();
  // The costs are checked last, once the place is known to fit, and paid only inside this branch,
  // so a refused carving costs nothing.
  if (carving && fits && myItem && myItem->CanBeUsedActive(true, carving->summoningCosts, false)) {
    if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kCarvingPlaySound);
    carving->RemoveUI();
    Item2::DetractCosts(myItem.Get(), carving->summoningCosts);
    if (gameFlowManager)
      gameFlowManager->AddCombatStat(GameFlowManager::CombatStat::Type::carvingsUsed, 1);
    isDragging = false;
    isPlayedCard = true;
    if (mousePreview) {
      mousePreview->SetLocalPosition({0, 0, 0});
      mousePreview->gameObject()->SetActive(true);
      engine::Log::Info("mousePreview.gameObject ---> + true");
    }
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    AddToGrid();
    Player* figure = player ? player.Get() : engine::World::FindObjectOfType<Player>();
    if (figure && figure->itemToInteractWith && spriteRenderer)
      figure->itemToInteractWith->sprite = spriteRenderer->sprite;
    if (figure && figure->animator) figure->animator->Play(kUseItemState, 0, 0);
    if (gameFlowManager) gameFlowManager->CheckConstants();
    if (gm) {
      Vec3 at = transform()->position();
      at.z += 1;
      gm->AddParticles(at, spriteRenderer.Get(), gm->carvingSummonParticles);
    }
    // The three triggers are raised in this order after the carving is in the grid and its costs
    // are paid, so effects that answer to the summoning see the finished state.
    if (gameFlowManager)
      for (auto trigger : {Item2::Trigger::ActionTrigger::onSummonCarvingEarly,
                           Item2::Trigger::ActionTrigger::onSummonCarving,
                           Item2::Trigger::ActionTrigger::onSummonCarvingLate})
        gameFlowManager->ConsiderAllEffectsPublic(trigger, myItem);
  } else {
    // The carving keeps its ghost's position, and the preview glides onto it. Nothing is added to
    // the grid and no cost is taken.
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    isPlayedCard = false;
    isDragging = false;
    if (myItem) myItem->SetColor();
    StartRoutine(MoveOverTime(kGlideSpeed));
  }
  // Both outcomes end the combat move and lock the backpack again, so the next pick-up has to
  // start a new one.
  if (gm) {
    gm->inSpecialReorg = false;
    gm->inventoryPhase = Phase::locked;
  }
  co_return;
}

bool ItemMovement::DropOnDeck() {
  Tote* tote = Tote::Find();
  if (!tote || !IsCarving() || tote->CardIsOwned(gameObject()) || !tote->undrawnCarvingsIcon)
    return false;
  const Vec3 pivot = transform()->position();
  const Vec3 icon = tote->undrawnCarvingsIcon->transform()->position();
  // The distance is taken from the pivot to the icon: an offset of (1, 1) is about 1.41 and joins
  // the deck, while (2, 0) is exactly 2 and does not.
  if (std::hypot(pivot.x - icon.x, pivot.y - icon.y) >= 2) return false;
  GameManager* gm = gameManager.Get();
  if (myItem && myItem->isForSale) {
    if (gm && myItem->cost > gm->GetCurrentGold()) {
      PopUp(kTextGm35.c_str());
      if (Store* store = engine::World::FindObjectOfType<Store>()) store->CannotAfford();
      StartRoutine(Move({pivot.x, pivot.y}, 0, Vec2{}));
      inGrid = false;
      LogNotAvailable("the add-coins window");
      return true;
    }
    // The price and the change of ownership follow after their own delays, in routines run by the
    // flow manager instead of by this item. The carving itself joins the undrawn pile at once.
    if (gameFlowManager) {
      gameFlowManager->StartRoutine(RemoveCostAfterDelay());
      gameFlowManager->StartRoutine(ChangeItemAfterDelay());
    }
    tote->AddNewCarvingToUndrawn(gameObject());
    return true;
  }
  // A carving that is not for sale uses up one of the items the player may take, 2 becoming 1 for
  // example, and gives up its home spot so that it no longer returns there.
  returnsToOutOfInventoryPosition = false;
  tote->AddNewCarvingToUndrawn(gameObject());
  if (gm) gm->ChangeItemsAllowedToTake(-1);
  return true;
}

}  // namespace game
