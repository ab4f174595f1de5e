// One state of the procedure state machine ("Boot", "MainMenu", "Game" in the app).
#pragma once

#include "engine/core/Task.h"

namespace engine {

class ProcedureMachine;

/// A state's hooks. The machine owns its states from ProcedureMachine::Add until it is
/// destroyed. OnInit runs once for every state when the machine starts; a change runs the old
/// state's OnExit, then awaits the new state's OnEnter; OnUpdate runs each update while the
/// state is current and entered. A hook may call machine.ChangeState: the change is queued and
/// applied once the change under way is over.
class ProcedureState {
 public:
  virtual ~ProcedureState() = default;

  virtual void OnInit(ProcedureMachine& machine);
  /// May await (a scene load); the machine counts the state as entering until the task ends.
  virtual Task<void> OnEnter(ProcedureMachine& machine);
  virtual void OnUpdate(ProcedureMachine& machine, float dt);
  virtual void OnExit(ProcedureMachine& machine);
};

}  // namespace engine
