// The cram push of the Satchel character's backpack: chains of items shoved one cell along a
// direction, their preview, and the fall-out of items pushed off the grid.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class Item2;
class ItemMovement;

/// One per game scene; the cram items (SpecialItemCram) and the cram buttons find it by type. It
/// holds no state of a push between calls: each push finds its chains, moves them and is done;
/// the slide animations run afterwards as routines of the moved items.
class Satchel : public engine::Component {
 public:
  using Area = Item2Types::Area;
  using AreaDistance = Item2Types::AreaDistance;

  Satchel();
  ~Satchel() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Pushes the chains that start in `area` of `originItem` one cell along that area's
  /// direction for the item's rotation; `directionalOverride` other than `self` gives the
  /// direction instead and is the area the chains grow in. Nearest links move first; an item
  /// left with a cell off the grid falls out (ItemMovement::ConsiderCramDestroy). Every cell
  /// under a moved item still in the grid reads covered afterwards. Nothing when the start area
  /// holds no item.
  virtual void Cram(Item2* originItem, Area area, AreaDistance areaDistance,
                    Area directionalOverride);
  /// White highlights on exactly the items the same push would move; nothing moves.
  virtual void CramHightlight(Item2* originItem, Area area, AreaDistance areaDistance,
                              Area directionalOverride);
  /// Clears `showingHighlight` and every item's highlight.
  void EndCramHighlights();
  /// Waits one physics step, then EndCramHighlights.
  engine::Routine ClearHighLightAfterFixedUpdate();

  /// The handles of the items in the single `area` of `originItem`, in the order found.
  std::vector<engine::Ref<ItemMovement>> FindAdjacentItems(Item2& originItem, Area area,
                                                           AreaDistance areaDistance);
  /// One step of chain growth: every item in `area` at `areaDistance` of an item of
  /// `itemsToSearchFrom` that has a handle, lies in the grid and is not yet in
  /// `allItemsFoundSoFar` joins that list and `itemsFound` (made empty first).
  void FindAdjacentItems(std::vector<engine::Ref<ItemMovement>>& allItemsFoundSoFar,
                         const std::vector<engine::Ref<ItemMovement>>& itemsToSearchFrom,
                         std::vector<engine::Ref<ItemMovement>>& itemsFound, Area area,
                         AreaDistance areaDistance);
  /// The fall-out animation: a copy of the sprite that turns half a turn and shrinks where the
  /// item was, then goes. Nothing without the template or the sprite.
  void DropAway(engine::Vec3 pos, float rot, const engine::SpriteRenderer* spriteRenderer);
  /// The push vector of `area` mapped by the rotation of `transformToUse`: top (0, 1), bottom
  /// (0, -1), left (-1, 0), right (1, 0), any other area (0, 0).
  static engine::Vec2 TranslateItemAreaToVector(Area area, const engine::Transform& transformToUse);

  // Fields, in declaration order.

  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  /// The fall-out animation object; it carries an ItemAnimationProxy.
  std::shared_ptr<engine::Template> dropAwayPrefab;
  /// Made empty at the first frame; nothing reads it.
  std::vector<engine::Ref<engine::GameObject>> objs;
  /// A cram preview is shown.
  bool showingHighlight = false;

 protected:
  void OnFirstFrame() override;

 private:
  // Steps 1 to 5 of a push: the direction and every handle the push would move, in move order.
  std::vector<engine::Ref<ItemMovement>> Chains(Item2& originItem, Area area,
                                                AreaDistance areaDistance, Area directionalOverride,
                                                engine::Vec2& direction);
};

}  // namespace game
