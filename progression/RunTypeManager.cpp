#include "progression/RunTypeManager.h"

#include <algorithm>

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Reads as null once its scene is unloaded; the next query registers the new scene's manager.
engine::Ref<RunTypeManager>& Registered() {
  static engine::Ref<RunTypeManager> registered;
  return registered;
}
}  // namespace

PD_REGISTER_COMPONENT(RunTypeManager) {}

PD_RESET_WITH_ENGINE(RunTypeManager) { Registered().Reset(); }

RunTypeManager* RunTypeManager::Instance() {
  auto& registered = Registered();
  if (!registered) registered = engine::World::FindObjectOfType<RunTypeManager>();
  return registered.Get();
}

std::shared_ptr<RunType::RunProperty> RunTypeManager::CheckForRunProperty(
    RunType::RunProperty::Type type) {
  RunTypeManager* manager = Instance();
  if (!manager || !manager->runType) return nullptr;
  for (const auto& property : manager->runProperties)
    if (property && property->type == type) return property;
  return nullptr;
}

bool RunTypeManager::CheckIfAssignedItemIsInProperty(RunType::RunProperty::Type type,
                                                     const engine::GameObject* object) {
  auto property = CheckForRunProperty(type);
  if (!property || !object) return false;
  const auto& placed = property->assignedGameObject;
  return std::any_of(placed.begin(), placed.end(),
                     [&](const engine::Ref<engine::GameObject>& g) { return g == object; });
}

void RunTypeManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "runType", runType);
  engine::Field(v, "runProperties", runProperties, engine::kNoTemplate);
}

}  // namespace game
