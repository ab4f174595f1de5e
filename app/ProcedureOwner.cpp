/*
 * Adds the three procedure states to the machine as the component is created, then drives the
 * machine from the frame callback with that frame's delta time.
 */
#include "app/ProcedureOwner.h"

#include "app/BootProcedure.h"
#include "app/GameProcedure.h"
#include "app/MainMenuProcedure.h"
#include "app/ProcedureConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void ProcedureOwner::OnCreate() {
  m_machine->Add<BootProcedure>(ProcedureConst::Boot);
  m_machine->Add<MainMenuProcedure>(ProcedureConst::MainMenu);
  m_machine->Add<GameProcedure>(ProcedureConst::Game);
  // Start names a state by its key, so it comes after the states are added.
  m_machine->Start(ProcedureConst::Boot);
}

void ProcedureOwner::OnFrame() { m_machine->Update(engine::Time::deltaTime()); }

PD_REGISTER_COMPONENT(ProcedureOwner) {}

}  // namespace game
