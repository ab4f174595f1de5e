#include "progression/MetaProgressSaveManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "items/Item2.h"
#include "progression/RunType.h"

namespace game {

PD_REGISTER_COMPONENT(MetaProgressSaveManager) {}

bool MetaProgressSaveManager::FindNewItem(engine::GameObject* object) {
  if (!object) return false;
  const std::string key = Item2::GetDisplayName(object->name());
  if (std::find(itemsDiscovered.begin(), itemsDiscovered.end(), key) != itemsDiscovered.end())
    return false;
  itemsDiscovered.push_back(key);
  // TODO(progress-file work): write "itemsDiscovered" to "kvbMeta.sav" through the save library,
  // which the engine does not have yet, and return true once it is written.
  engine::Log::Warn("MetaProgressSaveManager: saving the progress file is not available yet; '" +
                    key + "' is kept in memory only");
  return false;
}

bool MetaProgressSaveManager::RunTypeCompleted(const RunType* runType, CharacterName character,
                                               bool mustBeIronMan) const {
  if (!runType) return false;
  const std::string name = runType->name();
  return std::any_of(runsCompleted.begin(), runsCompleted.end(), [&](const RunCompleted& r) {
    return r.runType == name && r.character == character && (r.ironMan || !mustBeIronMan);
  });
}

}  // namespace game
