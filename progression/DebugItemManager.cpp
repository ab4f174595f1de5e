#include "progression/DebugItemManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"

namespace game {

PD_REGISTER_COMPONENT(DebugItemManager) {}

void DebugItemManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "getItems", getItems);
  engine::Field(v, "items", items);
  engine::Field(v, "enemies", enemies);
}

void DebugItemManager::OnFrame() {
  if (!getItems) return;
  getItems = false;
  // TODO(content kit): reload both lists from "Items" and "Enemies" once folders can be listed.
  engine::Log::Warn(
      "DebugItemManager: reloading the catalogue from the resource folders is not available; "
      "the lists stay as the scene set them");
}

}  // namespace game
