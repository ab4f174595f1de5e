// The run-variant choice screen and the description text of a variant.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class RunType;

/// The screen on which the player picks the run variant. Its description builder is static:
/// the item context menu uses it for the current run's variant card.
class RunTypeSelector : public engine::Component {
 public:
  /// The description of a variant as rich text: its name and long description, and the line of
  /// a won variant. An empty text for no variant.
  static std::string SetText(const std::shared_ptr<RunType>& runType, bool hasWon, bool isLocked,
                             const std::vector<std::shared_ptr<RunType>>& lockedBehindRuns);
};

}  // namespace game
