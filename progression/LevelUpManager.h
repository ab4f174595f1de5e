// The level-up service: growing the backpack grid when the player reaches a level.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "progression/Character.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// One per game scene; the grid blocks, the candidate cells and the placed-item handles keep a
/// reference found at their first frame. It runs the sequence in which the player picks new
/// cells around the backpack and commits them into grid cells. It dies with the scene.
class LevelUpManager : public engine::Component {
 public:
  /// Unless the current reward has a cost, adds n to `numberToUnlock`, adds |n| to
  /// `unlockNumber` and shows the prompt "gm42" with "/x" replaced by `numberToUnlock`.
  void ChangeSpaces(int n);
  /// A candidate cell was selected: one fewer to choose, and the candidates are rebuilt.
  void Select();
  /// A candidate cell was deselected: one more to choose, and the candidates are rebuilt.
  void Deselect();
  /// Rebuilds the candidate cells on the free spots next to the grid.
  void SetupSpaces();
  /// Commits the selected candidates into cells and ends the level-up.
  /// Not available yet: today it only logs so.
  void EndLevelUp();
  /// Fits the backpack frame to the outermost grid cells.
  /// Not available yet: today it only logs so.
  void ResizeBackpack();
  /// Offers one more cell to choose, for diamonds or through the extend-pack windows.
  /// Not available yet: today it only logs so.
  void TryExtendNumberToUnlock();

  void Describe(engine::FieldVisitor& v) override;

  /// Cells (or blocks) still to choose.
  int32_t numberToUnlock = 0;
  /// Sum of the absolute space changes of the current sequence; 0 when idle.
  int32_t unlockNumber = 0;
  /// Half-extent bounds of the backpack.
  int32_t maxSizeX = 4;
  int32_t maxSizeY = 3;
  /// Runs from 0 to 2 s and restarts while `levelingUp`; the candidate markers pulse with it.
  float time = 0;
  /// A level-up sequence runs.
  bool levelingUp = false;
  /// The reward being granted; null when idle.
  std::shared_ptr<Character::LevelUp::Reward> Reward;

 protected:
  void OnFrame() override;
};

}  // namespace game
