// A candidate cell offered around the backpack while a level-up lets the player grow it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

namespace game {

class LevelUpManager;

/// Created by the level-up manager under the grid parent, one per free spot next to the grid (or
/// next to a chain of selected candidates), and destroyed by it when the offer is rebuilt or
/// committed. A tap selects or deselects it; with nothing left to choose, a tap asks the manager
/// for one more space instead. For the carving character a tap cycles the runic kinds: a new
/// runic cell, then a plain one for a second unlock, then nothing; over a runic cell, making it
/// plain. A selected candidate shows `gridSprite`, an unselected one `selectSprite` (a sprite left
/// unset keeps the look it has). While selected it pulses with the manager's timer and counts as
/// a cell for the backpack frame.
class GridExtension : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// What a candidate over or beside runic cells becomes for the carving character.
  PD_NESTED_ENUM(RunicType, int32_t, noSpaceHere = 0, selectedOnce = 1, isRunicNotOnGrid = 2,
                 onGridSpace = 3, isRunicOnGridSpace = 4);

  /// Tints the candidate runic green and marks it as lying over a runic cell.
  void MakeRunic();

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  /// The look of a selected candidate, and of one not (or no longer) selected; designer data.
  std::shared_ptr<engine::Sprite> gridSprite, selectSprite;
  /// Kept for the template; nothing reads them.
  std::shared_ptr<engine::Sprite> arrowSprite, runeSprite;
  bool selected = false;
  /// Reached from a real cell through selected candidates in the current search.
  bool isConnected = false;
  RunicType runicType = RunicType::noSpaceHere;

 protected:
  void OnFrame() override;

 private:
  LevelUpManager* Manager();
  // The carving character's tap: it cycles the runic kinds, spending or giving back unlocks.
  void ToteTap(LevelUpManager& manager);
  void Tint(bool runic);
  // Shows gridSprite when selected, selectSprite when not.
  void ShowSelection();

  engine::Ref<LevelUpManager> manager_;
};

}  // namespace game
