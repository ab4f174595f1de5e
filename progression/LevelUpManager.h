// The level-up service: growing the backpack grid when the player reaches a level, and fitting
// the backpack frame around the cells.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "progression/Character.h"

namespace engine {
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace game {

/// One per game scene; the candidate cells and the cell blocks find it by type. It runs the
/// sequence in which the player picks new cells (or places cell blocks) around the backpack and
/// commits them into grid cells, and it refits the backpack frame whenever the cells change. It
/// dies with the scene.
///
/// Cell coordinates are the grid parent's local space: cells and candidates sit on whole
/// numbers, and the grid parent sits on the whole-number lattice of the world.
class LevelUpManager : public engine::Component {
 public:
  using RewardRecord = Character::LevelUp::Reward;

  /// Grants reward `index` of the level the player has just reached. A level outside the table
  /// (none reached yet, or past the last) or an index past the level's rewards is logged and
  /// grants nothing.
  engine::Routine LevelUp(int index);
  /// Runs one grant: offers candidate cells (NewSpace) or two cell blocks (SpaceBlock), or for
  /// a Component reward ends at once. Also started with a reward made on the spot for extra
  /// space bought outside the level table (`tableIndex` -1: such a grant never chains on).
  engine::Routine ExtendsGrid(int tableIndex, std::shared_ptr<RewardRecord> reward);
  /// Unless the current reward has a cost, adds n to `numberToUnlock`, adds |n| to
  /// `unlockNumber` and shows the prompt "gm42" with "/x" replaced by `numberToUnlock`.
  /// Nothing at all when no reward is being granted.
  void ChangeSpaces(int n);
  /// A candidate cell was selected: one fewer to choose, and the candidates are rebuilt.
  void Select();
  /// A candidate cell was deselected: one more to choose, and the candidates are rebuilt.
  void Deselect();
  /// Rebuilds the candidates: the free spots next to the grid or next to a chain of selected
  /// candidates, within the bounds; selected candidates cut off from the grid are removed and
  /// their spaces given back.
  void SetupSpaces();
  /// Offers two cell blocks (as many as there are, when fewer), the same two as last time when
  /// the last offer was left unanchored.
  void SetupBlocks();
  /// One more space: while the run director may still offer the paid-space window it opens
  /// `UIExtendPack` (argument 1); after that 15 diamonds buy it at once, and without them the
  /// diamond shop `UIDiamondContext` opens. A window not made yet is logged. True when a space
  /// was bought or the window opened.
  bool TryExtendNumberToUnlock();
  /// Commits: anchored blocks and selected candidates become cells, cells that duplicate
  /// existing ones go, and either the level's next reward starts or the sequence ends.
  void EndLevelUp();
  /// A level-up outside the after-battle flow: only when a level is gained (false otherwise,
  /// and nothing starts).
  bool LevelUpButton();
  void HideLevelupText();

  /// Fits the frame's five pieces to the cells (and selected candidates) within the bounds and
  /// gives every cell the character's cell sprite. Nothing is sized when there is no cell.
  void ResizeBackpack();
  /// The grid parent's children at exactly this local row (column) that are cells or, when
  /// `acceptExtension`, selected candidates; in child order.
  std::vector<engine::Transform*> GetRowOfGrid(float y, bool acceptExtension) const;
  std::vector<engine::Transform*> GetColumnOfGrid(float x, bool acceptExtension) const;
  /// The element with the smallest (largest) local x or y; the first wins a tie; null for none.
  static engine::Transform* GetLeftMostGrid(const std::vector<engine::Transform*>& list);
  static engine::Transform* GetRightMostGrid(const std::vector<engine::Transform*>& list);
  static engine::Transform* GetBottomMostGrid(const std::vector<engine::Transform*>& list);
  static engine::Transform* GetTopMostGrid(const std::vector<engine::Transform*>& list);
  /// Children of the grid parent: cells plus any candidates.
  int GetPackGridCount() const;

  void Describe(engine::FieldVisitor& v) override;

  /// Dims everything but the backpack ("fadeInPartial", "fadeOutPartial").
  engine::Ref<engine::GameObject> fadeOutUnnecessary;
  /// The confirm button; pressing it calls EndLevelUp.
  engine::Ref<engine::GameObject> button;
  /// The level-up banner.
  engine::Ref<engine::GameObject> levelUpText;
  /// The backpack with its items; when unset, the run director's backpack view.
  engine::Ref<engine::Transform> inventoryParent;
  /// Parent of the cells and candidates, found again at every start.
  engine::Ref<engine::Transform> gridParent;
  std::shared_ptr<engine::Template> gridExtensionPrefab;
  std::shared_ptr<engine::Template> gridSquarePrefab;
  /// The cell blocks SpaceBlock rewards draw from.
  std::vector<std::shared_ptr<engine::Template>> gridBlockPrefabs;
  /// The blocks of the current offer, kept until one is anchored.
  std::vector<std::shared_ptr<engine::Template>> chosenBlockPrefabs;
  /// The frame pieces, fetched again on every refit.
  engine::Ref<engine::SpriteRenderer> topBackpackSprite;
  engine::Ref<engine::SpriteRenderer> rightBackpackSprite;
  engine::Ref<engine::SpriteRenderer> leftBackpackSprite;
  engine::Ref<engine::SpriteRenderer> bottomBackpackSprite;
  engine::Ref<engine::SpriteRenderer> backgroundBackpackSprite;
  /// Runs from 0 to 2 s and restarts while `levelingUp`; the candidate markers pulse with it.
  float time = 0;
  /// Cells (or blocks) still to choose.
  int32_t numberToUnlock = 0;
  /// Sum of the absolute space changes of the current sequence; 0 when idle.
  int32_t unlockNumber = 0;
  /// A level-up sequence runs.
  bool levelingUp = false;
  /// Half-extent bounds of the backpack.
  int32_t maxSizeX = 4;
  int32_t maxSizeY = 3;
  /// The first reward value of the level last reached; saved with the run.
  int32_t spacesSaved = 0;
  /// The reward being granted; null when idle.
  std::shared_ptr<RewardRecord> Reward;

 protected:
  void OnFrame() override;

 private:
  void FindGridParent();
  void SetBounds();
  bool IsValid(engine::Vec2 location);
  std::vector<engine::Vec2> SearchCandidates(engine::Vec2 start);
  void PlaceCandidate(engine::Vec2 location);
  /// Every sprite of the backpack view (inventoryParent, or else the run director's backpack
  /// view) to that sorting order.
  void SetInventorySortingOrder(int order);
  void CommitCandidates();
  void Finish();
  engine::Routine ReSizeAfterDelay();
  engine::Routine LevelUpOutside();

  // Index in the level entry of the reward being granted; -1 for a grant from outside it.
  int rewardIndex_ = -1;
};

}  // namespace game
