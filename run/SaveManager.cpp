#include "run/SaveManager.h"

#include <stdexcept>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
// Logs the stand-in's line and hands the failure to whoever runs the routine.
[[noreturn]] void NotAvailable(const std::string& what) {
  const std::string line = "SaveManager: " + what + " is not available yet";
  engine::Log::Warn(line);
  throw std::runtime_error(line);
}
}  // namespace

PD_REGISTER_COMPONENT(SaveManager) {}

engine::Routine SaveManager::Save(DungeonEvent* /*dungeonEvent*/, std::string /*text*/) {
  // The value changers keep their live numbers: resetting them is only right once a save writes.
  NotAvailable("saving the run");
  co_return;
}

engine::Routine SaveManager::Load(int saveNumber) {
  NotAvailable("loading the run of slot " + std::to_string(saveNumber));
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
