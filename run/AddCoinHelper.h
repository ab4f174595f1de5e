// The 20-gold reward of a watched ad, paid where the player can take it.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace game {

class EventButton;
class GridSquare;

/// Made when a gold offer opens (the add-coin window, the forge option): it notes the gold the
/// player holds and the first free backpack cell then. OnAdSuc pays 20 gold into the held gold,
/// else as a pile on that cell, else (for an event option) plays the option without its cost,
/// else into the held gold all the same.
class AddCoinHelper {
 public:
  /// `eventButton` may be null. Without a run director the player holds no gold and has no cell.
  explicit AddCoinHelper(EventButton* eventButton);

  /// True when no gold is held, no cell is free and an event option was given: the reward is
  /// the option's play, not gold.
  bool ShowNoneRewardGoldTip() const;
  void OnAdSuc();

  int32_t goldNum = 0;
  bool _spaceGrid = false;

 private:
  engine::Ref<EventButton> _eventButton;
  bool _hadEventButton = false;
  engine::Ref<GridSquare> _gridSquare;
};

}  // namespace game
