// The placed-item handle that sits beside every Item2: grid position and rotation, the fit test,
// putting an item into the grid and taking it out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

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
class ItemMovement : public engine::Component {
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
  void Rotate(float angle);
  void SetupPositionAndParent();
  std::vector<engine::Vec2> FindAllCollidersFromColliders() const;
  std::vector<engine::Vec2> FindAllColliders() const;
  engine::Vec2 FindCenterCollider() const;
  bool BlockHere(engine::Vec2 localPoint) const;

  // Item visuals the effects and refusals call.

  /// The use animation ("itemUsed"): shows the preview copy for a third of a second; does nothing
  /// while the item is dragged.
  engine::Routine PlayAnimation();
  /// The refusal shake ("itemShake"); only for items that have an animator.
  engine::Routine Shake();
  /// Shows `amount` full charge pips, the later ones empty.
  void SetCharges(int amount);

 private:
  void FindManagers();
  // Shows (open) or hides the renderers of the cells under the pivot.
  void SetCellsOpen(bool open);
  // What every change of the grid's contents re-evaluates.
  void AfterGridChange();
};

}  // namespace game
