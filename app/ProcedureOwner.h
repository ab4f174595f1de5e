// The component that owns the procedure state machine for the life of the app.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/service/ProcedureMachine.h"

namespace game {

/// On the root of the procedures template, which the app service creates at its start below the
/// boot object, so that it survives every scene load. At creation it builds the three states of
/// ProcedureConst and starts in "Boot"; each frame it updates the current state.
class ProcedureOwner final : public engine::Component {
 public:
  engine::ProcedureMachine& machine() { return *m_machine; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::unique_ptr<engine::ProcedureMachine> m_machine =
      std::make_unique<engine::ProcedureMachine>();
};

}  // namespace game
