/*
 * Supplies do-nothing hooks, so a state overrides only the ones it needs.
 */
#include "engine/service/ProcedureState.h"

namespace engine {

void ProcedureState::OnInit(ProcedureMachine&) {}

Task<void> ProcedureState::OnEnter(ProcedureMachine&) { co_return; }

void ProcedureState::OnUpdate(ProcedureMachine&, float) {}

void ProcedureState::OnExit(ProcedureMachine&) {}

}  // namespace engine
