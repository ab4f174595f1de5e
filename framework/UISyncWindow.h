// A window base for windows that their opener awaits until they finish.
#pragma once

#include "engine/core/Task.h"
#include "framework/CUIBehaviour.h"

namespace game {

/// Adds a completion source that a derived window completes when it is done; its opener awaits
/// `m_utcs.GetTask()`.
class UISyncWindow : public CUIBehaviour {
 protected:
  void DoAwake() override {}

  engine::TaskCompletionSource<void> m_utcs;
};

}  // namespace game
