/*
 * Keeps one scene object reachable through s_instance and, each frame, passes the elapsed time to
 * ZellData's send timer.
 */
#include "app/ZellMain.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/ZellData.h"

namespace game {

namespace {
engine::Ref<ZellMain> s_instance;
}  // namespace

// Clearing the reference with the engine lets the next engine's first object claim the place.
PD_RESET_WITH_ENGINE(ZellMain) { s_instance.Reset(); }

ZellMain* ZellMain::instance() { return s_instance.Get(); }

void ZellMain::OnCreate() { engine::ClaimSingleInstance(s_instance, this); }

void ZellMain::OnFrame() { ZellData::Instance().UpdateSend(engine::Time::deltaTime()); }

PD_REGISTER_COMPONENT(ZellMain) {}

}  // namespace game
