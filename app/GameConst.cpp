/*
 * Puts the two changeable static fields back to their defaults for each Engine.
 */
#include "app/GameConst.h"

#include "engine/core/EngineScoped.h"

namespace game {

PD_RESET_WITH_ENGINE(GameConst) {
  GameConst::REVIVE_TIMES = 1;
  GameConst::TestMode = false;
}

}  // namespace game
