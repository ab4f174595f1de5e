#include "run/SaveManager.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "items/ValueChanger.h"

namespace game {

PD_REGISTER_COMPONENT(SaveManager) {}

engine::Routine SaveManager::Save(DungeonEvent* /*dungeonEvent*/, std::string /*text*/) {
  // Value changers hold live numbers; a save keeps their placeholders so that a reload
  // recomputes them.
  ValueChanger::ResetAllValueChangesForSaving();
  // TODO(run save work): the slot file through the save library (which the engine does not have
  // yet). Nothing is written until then.
  co_return;
}

engine::Routine SaveManager::Load(int /*saveNumber*/) {
  // TODO(run save work): restore the slot file through the save library.
  co_return;
}

void SaveManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemController", itemController);
  engine::Field(v, "mousePreviewToCopy", mousePreviewToCopy);
  engine::Field(v, "curseParticles", curseParticles);
  engine::Field(v, "relicParticles", relicParticles);
  engine::Field(v, "isSavingOrLoading", isSavingOrLoading, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
