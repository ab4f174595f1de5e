#include "framework/EntityManager.h"

#include "engine/service/ServiceCore.h"
#include "framework/IPersist.h"

namespace game {

engine::Task<engine::StepResult> EntityManager::Start() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  m_persist = core ? core->Get<IPersist>() : nullptr;
  // TODO(entity store): open (creating when missing) "Orlune.db" in the data folder here, once
  // the document database and the store's Get and Save exist.
  co_return std::nullopt;
}

void EntityManager::Quit() {
  // TODO(entity store): close the database opened at start; nothing is open yet.
}

}  // namespace game
