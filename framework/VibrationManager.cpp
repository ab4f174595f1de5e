#include "framework/VibrationManager.h"

#include "framework/Vibration.h"

namespace game {

void VibrationManager::Cancel() { Vibration::Cancel(); }

engine::Task<engine::StepResult> VibrationManager::Start() {
  Vibration::Init();
  co_return std::nullopt;
}

void VibrationManager::Quit() { Cancel(); }

}  // namespace game
