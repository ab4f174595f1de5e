#include "progression/MetaProgressSaveManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(MetaProgressSaveManager) {}

void MetaProgressSaveManager::FindNewItem(engine::GameObject* /*object*/) {
  // TODO(progress-file work): the key is Item2::GetDisplayName of the object's name (still to
  // come with the item life work); append it when new and write "itemsDiscovered" to
  // "kvbMeta.sav" through the save library.
}

}  // namespace game
