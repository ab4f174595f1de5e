#include "app/Loading.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
engine::Ref<Loading> s_inst;
}  // namespace

PD_RESET_WITH_ENGINE(Loading) { s_inst.Reset(); }

Loading* Loading::Inst() { return s_inst.Get(); }

void Loading::Show() {
  if (Loading* inst = Inst()) {
    inst->gameObject()->SetActive(true);
    engine::Log::Info("Loading screen shown");
  }
}

void Loading::Hide() {
  // The menu and its procedure both hide it when the title comes up; only the first one acts.
  Loading* inst = Inst();
  if (inst && inst->gameObject()->activeSelf()) {
    inst->gameObject()->SetActive(false);
    engine::Log::Info("Loading screen hidden");
  }
}

void Loading::OnCreate() {
  s_inst = this;
  gameObject()->DontDestroyOnLoad();
}

void Loading::OnFirstFrame() { gameObject()->SetActive(false); }

PD_REGISTER_COMPONENT(Loading) {}

}  // namespace game
