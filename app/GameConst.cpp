#include "app/GameConst.h"

#include "engine/core/EngineScoped.h"

namespace game {

PD_RESET_WITH_ENGINE(TestMode) { GameConst::TestMode = false; }

}  // namespace game
