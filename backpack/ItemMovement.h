// The placed-item handle that sits beside every Item2: grid position and rotation, the fit test,
// putting an item into the grid and taking it out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "items/Item2Types.h"

namespace engine {
class Animator;
class BoxCollider2D;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Sprite;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class Item2;
class ItemMovementManager;
class LevelUpManager;
class Player;
class SaveManager;
class TutorialManager;

/// Owned by the item's scene object, beside its Item2; the preview copy ("MousePreview"), the
/// border pieces and the highlight pieces are child objects and die with it. Rotations are angles
/// about the depth axis in degrees, quarter turns once the item has been dropped.
///
/// The pointer moves items: a press that travels past the engine's drag threshold picks the item
/// up, the per-frame step makes its ghost follow the pointer, and releasing the pointer runs the
/// drop resolution. Slides, throw-outs and curse displacement move items without the pointer.
class ItemMovement : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler {
 public:
  ItemMovement();
  ~ItemMovement() override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  bool satchelLocked = false;
  bool isDragging = false;
  engine::Vec3 startPosition;
  float startRotation = 0;
  engine::Vec2 difference;
  engine::Ref<engine::Transform> mouseParticleSystem;
  engine::Ref<engine::Transform> itemBackgroundBordersParent;
  engine::Ref<engine::Transform> itemHighlightBordersParent;
  engine::Ref<engine::Transform> mousePreview;
  engine::Ref<engine::SpriteRenderer> mousePreviewRenderer;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::Ref<engine::BoxCollider2D>> boxCollider2Ds;
  std::shared_ptr<engine::Template> cardPrefab;
  std::shared_ptr<engine::Template> itemBackgroundBorderPrefab;
  std::shared_ptr<engine::Template> itemHighlightParentPrefab;
  std::shared_ptr<engine::Template> itemHighlightPrefab;
  float timeToDisplayCard = 0;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<Item2> myItem;
  bool inGrid = false;
  bool isHovering = false;
  float hoverTime = 0;
  engine::Ref<engine::GameObject> previewCard;
  bool isAnimating = false;
  bool isTransiting = false;
  engine::Ref<LevelUpManager> levelUpManager;
  engine::Vec2 size;
  std::shared_ptr<engine::Template> itemCreationParticlesPrefab;
  engine::Ref<engine::SpriteRenderer> curseSymbol;
  engine::Ref<engine::SpriteRenderer> mouseCurseSymbol;
  bool moveToItemTransform = true;
  bool returnsToOutOfInventoryPosition = false;
  engine::Vec3 outOfInventoryPosition;
  float outOfInventoryRotation = 0;
  /// Phase of the idle bob; random in [0, 1) at the first frame.
  float bounceTime = 0;
  engine::Ref<engine::Transform> chargesParent;
  std::vector<std::shared_ptr<engine::Sprite>> chargesSprites;
  engine::Ref<SaveManager> saveManager;
  bool seenBefore = false;
  engine::Ref<Player> player;
  engine::Ref<ItemMovementManager> itemMovementManager;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool wasRotated = false;
  engine::Vec3 mySpot;
  float myStoredRotation = 0;
  std::vector<engine::Ref<ItemMovement>> itemsReplacedByThisCurse;
  bool isPlayedCard = false;
  bool liftedFromGrid = false;
  engine::Ref<engine::GameObject> myParticles;
  bool isMovingItem = false;
  engine::Ref<engine::Animator> animator;
  int32_t _startDragSortingOrder = 0;
  engine::Ref<TutorialManager> _tutorialManager;

  /// The handle of an item: its cached `itemMovement`, looked up on its object (and cached) when
  /// missing. Null for no item or an item without a handle.
  static ItemMovement* Of(Item2* item);
  static ItemMovement* Of(Item2& item) { return Of(&item); }
  /// The handle on an object, through its Item2 when it has one; null for no object.
  static ItemMovement* Of(const engine::GameObject* object);

  /// Cells the item covers: the sum of each collider's rounded area.
  int GetSpacesNeeded() const;
  static int GetSpacesNeededStatic(engine::GameObject* object);
  /// Snaps the rotation to a quarter turn (side effect) and returns the snapped pivot for a
  /// point in the item parent's space: odd extents centre on a cell, even ones on a cell border.
  engine::Vec2 RoundPosition(engine::Vec2 point);
  /// Clamps a world point to the area in which a dragged item may be held.
  engine::Vec2 LimitPosition(engine::Vec2 worldPoint) const;
  /// The fit test: the cells and the items (in the grid only, unless findOutOfGrid) that the
  /// item's boxes, shrunk to 0.98, overlap with the pivot at `worldPoint`. The pivot is unchanged
  /// on return.
  void TestAtPosition(engine::Vec2 worldPoint, std::vector<engine::GameObject*>& cells,
                      std::vector<engine::GameObject*>& items, float scale, bool findOutOfGrid);
  /// Covers the cells under the pivot and fires onAdd; callers have tested the fit.
  void AddToGrid();
  /// Opens the cells under the pivot again and fires onRemove; the item is not moved.
  void RemoveFromGrid();
  /// Hides the cells under the pivot again, as placing the item does, and nothing else: a push
  /// that moved a chain through the item's cells calls it once the moves are done.
  void CoverCells();
  void Rotate(float angle);
  void SetupPositionAndParent();
  std::vector<engine::Vec2> FindAllCollidersFromColliders() const;
  std::vector<engine::Vec2> FindAllColliders() const;
  engine::Vec2 FindCenterCollider() const;
  bool BlockHere(engine::Vec2 localPoint) const;

  // Item visuals (ItemMovementVisuals.cpp): borders, highlights, pips and animations.

  /// Highlight of an item in the area of one of the hovered item's triggers.
  static constexpr engine::Color kTriggerHighlight{1, 235.0f / 255, 4.0f / 255, 1};
  /// Highlight of an item that one of the hovered item's modifiers targets.
  static constexpr engine::Color kModifierHighlight{1, 1, 1, 1};
  /// Border pieces of a locked item.
  static constexpr engine::Color kLockedBorder{1, 0, 0, 1};

  /// The use animation ("itemUsed"): shows the preview copy for a third of a second; does nothing
  /// while the item is dragged.
  engine::Routine PlayAnimation();
  /// The modify animation ("itemModified"), the preview in the item's colour; not while dragged.
  /// Only for items that have an animator, whose animation event ends it.
  engine::Routine ModifiedAnimation();
  /// The select animation ("itemSelected"), the preview in the item's colour; only for items
  /// that have an animator.
  void PlaySelectedAnimation();
  /// The refusal shake ("itemShake"); only for items that have an animator.
  engine::Routine Shake();
  /// Called by name when an item animation ends: after `time` seconds the animator stops and the
  /// preview fades to the item's colour over 0.25 s, then hides; a live item shows its sprite.
  engine::Routine EndItemAnimation(float time);
  /// EndItemAnimation started on this handle: what the item animations call by name at their end.
  void StartEndItemAnimation(float time);
  /// Shows `amount` full charge pips, the later ones empty.
  void SetCharges(int amount);

  /// The hovered item's reach: every other item in its triggers' areas gets a yellow highlight,
  /// every target of its modifiers a white one (a later call wins), then the special item shows
  /// its own.
  void AddHighlights();
  /// Throws away this item's highlight.
  void RemoveHighlight();
  /// RemoveHighlight on every item of the scene.
  static void RemoveAllHighlights();
  /// Replaces this item's highlight with one of `colour`: one animated piece per cell.
  void CreateHighlight(engine::Color colour);
  void AddHighlightsToParent(engine::Transform* parent, engine::Color colour, Item2* item);
  /// The shape (0 to 15) of a border or highlight piece, by which of its four neighbours belong
  /// to the item (BlockHere).
  int ChooseSprite(const engine::Transform& piece) const;
  /// The shape table: neighbours left, right, up and down -> shape index.
  static int ShapeIndex(bool left, bool right, bool up, bool down);
  /// One border piece behind each cell of the item that lies over a grid cell, red when locked;
  /// the pieces of an earlier call are replaced.
  void CreateBorder();
  /// Sets the colour of every border piece.
  void ChangeBorderColor(engine::Color colour);
  /// The preview's particle system and the item's own sparkles emit from the item's sprite; a
  /// destroyed item's sparkles stop. The preview copy is left shown or hidden as it was.
  void SetupParticles();
  /// The pop-in after set-up: the preview grows from nothing over half a second, with the
  /// creation particles following it, unless a save or load runs meanwhile.
  engine::Routine IncreaseSize();

  // Drag and drop (ItemMovementDrag.cpp).

  /// The pick-up: refuses locked, satchel-locked and curse items with a pop-up and a shake, and
  /// otherwise lifts the item out of the grid and starts the drag.
  void StartDrag();
  /// Moves the ghost to the lattice cell under the pointer and the preview copy to the pointer
  /// itself; true when the ghost changed cell.
  bool MoveToMouse();
  /// The drop resolution, started once when the pointer is released during a drag; it runs to
  /// its end in the frame of the release.
  engine::Routine StopDrag();
  /// The drop of a combat move: a carving that fits on free cells and whose summoning costs can
  /// be paid is played into the grid; anything else glides back onto its ghost.
  engine::Routine StopDragInCombat();
  /// Marks the open cells in `area` (with the item's move distance) as where a Movable item may
  /// go and dims every other cell of the backpack; the drop restores them.
  void ShowSquaresForMovement(Item2Types::Area area);
  /// Whether a press that turned into a drag may pick this item up now: carvings outside the
  /// grid, any item while the backpack is open or an item is chosen, the listed items during a
  /// special reorganisation, and Movable items in the player's turn.
  bool PressMayDrag() const;
  void OnBeginDrag(engine::PointerEventData& e) override;
  /// The ghost follows the pointer in the per-frame step, so the drag event has nothing to add.
  void OnDrag(engine::PointerEventData& e) override;

  // Slides, throw-outs and curse displacement (ItemMovementSlides.cpp).

  /// Slides the item along `direction` as far as it fits, pushing ordinary items out of its
  /// landing place. `moved` tells whether it moved; a zero direction never moves. Returns
  /// `counter` unchanged (callers pass 0).
  int MoveItem(engine::Vec2 direction, int counter, engine::Vec3 start, bool& moved);
  /// Shifts the item by `v` inside the grid and fires onMoveFinish; the caller has made sure the
  /// target is free.
  void SimpleMove(engine::Vec2 v);
  /// Throws the item out of the grid: to its home spot, or to a free spot of the floor row. The
  /// caller has taken it out of the grid already. Retries once when it lands on another item.
  engine::Routine Move(engine::Vec2 position, int moves, engine::Vec2 offset);
  /// The purchase of a stock item placed in the grid: an item with a home spot pays its `cost`
  /// after two frames and two fixed steps, when a store is in the scene (coin and keeper line).
  engine::Routine RemoveCostAfterDelay();
  /// The drop resolution's return home or below the pack; with a home spot it also restores
  /// `outOfInventoryRotation`. The rotation argument is not read.
  engine::Routine Move(engine::Vec2 position, float rotation, int moves);
  /// Puts the item on the first free spot of the floor row (from x -3 at y 3, to the right,
  /// wrapping once); false, with the item left where it was, when the row has no free spot.
  bool LookForSpace(engine::Vec2 searchPoint, int iteration);
  /// Remembers the spot, leaves the grid and is thrown out; a curse placed over the item does this.
  void MoveAwayFromCurse();
  /// Comes back to the remembered spot unless another item of the grid lies there now.
  void MoveBackAfterCursePlacement();
  /// Whether this curse's shape, in either turn, fits on free cells somewhere in the grid.
  bool TestCursesFillInGrid();
  /// Glides the preview copy onto the item at `speed` units a second, hiding the item meanwhile.
  engine::Routine MoveOverTime(float speed);
  /// Turns the preview copy back to the item's rotation over `time` seconds.
  engine::Routine RotateOverTime(float time);
  /// The preview copy's renderer, looked up on the preview and kept when missing.
  engine::SpriteRenderer* PreviewRenderer();

  // The runic-cell rule of drops, swaps, slides and movement steps: some runic cell only while
  // an item of the grid allows items in illusory spaces, and never all cells runic.
  static bool RunicRuleAllows(const std::vector<engine::GameObject*>& cells);

  // Life: set-up, destruction and purchase (ItemMovementLife.cpp).

  /// What the first frame builds, again after a load: counts the item as seen once, the shared
  /// animation controller, the preview copy and the curse or relic sparkles made again from the
  /// save manager's models, every box collider rounded to whole cells (at least one), the
  /// particles' shapes, the border of an item in the grid and the pop-in. Running it twice leaves
  /// the same item.
  void SetupAfterSavingAndLoading();
  /// The first step of destruction: marks the item destroyed (a second call does nothing), takes
  /// it out of the grid (raising onDestroy, except in a special reorganisation), drops the drag,
  /// hides it and leaves particles. A Core, or an item the run variant must keep, ends the run.
  /// The combat flow deletes the object at its next clean-up.
  void DelayDestroy();
  /// `DelayDestroy` through the item's movement; an item without one is deleted at once.
  static void DelayDestroy(Item2& item);
  /// Destruction that designer data calls by name: the item gets a modifier destroying itself on
  /// onRemove, and onRemove is raised with it as the cause, so the effect resolution destroys it.
  void SpecialDestroy();
  /// After a cram push: an item with any cell over no grid cell is hidden and kept for the run
  /// director to show again after the battle, taken out of the grid, and falls away
  /// (Satchel::DropAway); a Core is destroyed instead, which ends the run. An item whose cells
  /// all lie over grid cells stays.
  void ConsiderCramDestroy();
  /// The bought carving becomes the player's, eight waits after the drop.
  engine::Routine ChangeItemAfterDelay();

  /// `size` = the extent of the item's box colliders in its local x and y (zero without one):
  /// from the smallest left and bottom edge to the largest right and top edge.
  void SetSize();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  /// The per-frame look after layout: the canvas group's alpha, the drag preview, the idle bob.
  void OnLateFrame() override;

 private:
  void FindManagers();
  // The parents of the border and highlight pieces, made under the item when its template has
  // none; the piece templates fall back on the shipped ones.
  engine::Transform* BordersParent();
  engine::Transform* HighlightsParent();
  // Border pieces leave the list at once, so a re-placement in the same frame builds afresh.
  void ClearBorders();
  // The item's own boxes, read again: the fit tests and the count of cells needed use them.
  void RefreshBoxes();
  // Shows (open) or hides the renderers of the cells under the pivot.
  void SetCellsOpen(bool open);
  // What every change of the grid's contents re-evaluates.
  void AfterGridChange();

  // Drop helpers (ItemMovementDrag.cpp).
  bool IsCarving() const;
  // A carving the deck does not own, dropped within 2 units of its undrawn-pile icon, joins the
  // deck (bought first when it is for sale); true when the drop was the deck's.
  bool DropOnDeck();
  void PopUp(const char* key) const;
  // Starts the first-form throw-out from the pivot and clears inGrid.
  void ThrowOut();
  // The drop of a combat move for anything but a carving: placed where it fits cleanly on an
  // allowed cell, otherwise back where it was picked up.
  void FinishCombatMove();
  void RestoreDimmedCells();
  void SwapWith(const std::vector<engine::GameObject*>& under);
  void ShowGhostFit();
  // Slide helpers (ItemMovementSlides.cpp).
  bool SlideFits(engine::Vec2 worldPoint, int need);

  // The cells a combat move dimmed, with the colours they had.
  std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> dimmedCells_;
  bool ghostRefreshDue_ = false;
  // Where the press that turned into this drag began (world), for the pointer offset.
  std::optional<engine::Vec2> pressPoint_;
  bool dropStarted_ = false;
};

}  // namespace game
