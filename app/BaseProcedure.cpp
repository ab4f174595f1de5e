/*
 * Injects the app service into a state at its init; without a main core the pointer stays null.
 */
#include "app/BaseProcedure.h"

#include "app/IApp.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"

namespace game {

void BaseProcedure::Inject(engine::Injector& in) { in(_app, "_app"); }

void BaseProcedure::OnInit(engine::ProcedureMachine&) {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) core->Inject(*this);
}

}  // namespace game
