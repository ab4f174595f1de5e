#include "items/ContextMenuManager.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace game {

namespace {

// Reads as null once the instance's object is destroyed, so a later manager can take over.
engine::Ref<ContextMenuManager>& InstanceRef() {
  static engine::Ref<ContextMenuManager> instance;
  return instance;
}

}  // namespace

PD_REGISTER_COMPONENT(ContextMenuManager) {}

PD_RESET_WITH_ENGINE(ContextMenuManager) { InstanceRef().Reset(); }

ContextMenuManager* ContextMenuManager::main() { return InstanceRef().Get(); }

void ContextMenuManager::OnCreate() { engine::ClaimSceneInstance(InstanceRef(), this); }

void ContextMenuManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "currentState", currentState);
  engine::Field(v, "mixedPotionSprite", mixedPotionSprite);
  engine::Field(v, "exit", exit);
}

}  // namespace game
