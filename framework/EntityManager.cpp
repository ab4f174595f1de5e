#include "framework/EntityManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "framework/IPersist.h"

namespace game {

engine::Task<engine::StepResult> EntityManager::Start() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  m_persist = core ? core->Get<IPersist>() : nullptr;
  // TODO(entity store): open (creating when missing) "Orlune.db" in the data folder here, once
  // the document database and the store's Get and Save exist.
  const char* line = "the entity store is not available yet: no record is kept";
  engine::Log::Warn(std::string("EntityManager: ") + line);
  co_return engine::ServiceError{line, 406};
}

void EntityManager::Quit() {
  // TODO(entity store): close the database opened at start; nothing is open yet.
}

}  // namespace game
