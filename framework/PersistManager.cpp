#include "framework/PersistManager.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

engine::Task<engine::StepResult> PersistManager::Start() {
  // TODO(persistence): once the operations exist a start needs nothing (files are opened per
  // call) and reports no error.
  const char* line = "persistence is not available yet: nothing is saved or loaded";
  engine::Log::Warn(std::string("PersistManager: ") + line);
  co_return engine::ServiceError{line, 406};
}

void PersistManager::Quit() {}

}  // namespace game
