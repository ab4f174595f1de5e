// The menu scene's check for a run variant that a won run has just opened.
#pragma once

#include <memory>
#include <vector>

#include "app/IHardModeCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class RunType;

/// Scene content of the main menu; the app service's return prompts find it and await it.
/// After a won variant (the progress file's flag) it opens the unlock window when some variant
/// is open to the current character, and clears the flag, so it shows at most once per win.
class HardModeCheck : public engine::Component, public IHardModeCheck {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// True when the unlock window was shown (and answered or closed).
  engine::Task<bool> CheckShowTip() override;

  /// The run variants in order of difficulty.
  std::vector<std::shared_ptr<RunType>> RunTypes;
};

}  // namespace game
