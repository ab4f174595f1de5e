#include "framework/PersistManager.h"

namespace game {

engine::Task<engine::StepResult> PersistManager::Start() { co_return std::nullopt; }

void PersistManager::Quit() {}

}  // namespace game
