/*
 * Holds the shared boot reference and clears it with each Engine, so none carries over.
 */
#include "app/GlobalCoroutine.h"

#include "app/Boot.h"
#include "engine/core/EngineScoped.h"

namespace game {

engine::Ref<Boot> GlobalCoroutine::Coroutine;

PD_RESET_WITH_ENGINE(GlobalCoroutine) { GlobalCoroutine::Coroutine.Reset(); }

}  // namespace game
