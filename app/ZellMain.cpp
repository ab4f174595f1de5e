#include "app/ZellMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/TypeRegistry.h"

namespace game {

engine::Ref<ZellMain> ZellMain::s_instance;

void ZellMain::OnCreate() { engine::ClaimSingleInstance(s_instance, this); }

PD_REGISTER_COMPONENT(ZellMain) {}

}  // namespace game
