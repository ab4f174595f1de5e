#include "app/ADManager.h"

namespace game {

engine::Task<engine::StepResult> ADManager::Start() {
  // TODO(ads): set the SDK object's attribution callback, parse the SDK settings and start the
  // SDK chain here, without waiting for it, once the publisher SDK exists.
  m_showWakeupStatus = true;
  co_return std::nullopt;
}

void ADManager::Quit() { m_showWakeupStatus = false; }

}  // namespace game
