// The run director; for now only its click-block registry, which every scene uses.
#pragma once

#include <string>
#include <vector>

namespace game {

/// The run director of a game scene. This file holds only its static click-block registry: the
/// names of the windows that stop the player from dragging or clicking items while they are
/// open. The run director's other members come with the run director's own work.
///
/// The registry is process-wide and lives across scenes. Main thread only.
class GameManager {
 public:
  /// Adds the name when it is not already there.
  static void SetBlockTrue(const std::string& blockName);
  /// Removes the name when it is there.
  static void SetBlockFalse(const std::string& blockName);
  /// Empties the list (a run started from the menu begins unblocked).
  static void ClearBlocks();
  /// The names now in the list, in the order they were added.
  static const std::vector<std::string>& BlockNames();

  /// True while any name is in the list: item drags and item clicks are refused then. Set by the
  /// three operations above.
  static inline bool BlockItemClicked = false;

 private:
  static std::vector<std::string>& Blocks();
};

}  // namespace game
