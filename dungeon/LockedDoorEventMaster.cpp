#include "dungeon/LockedDoorEventMaster.h"

#include "app/EventToggle.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"

namespace game {

PD_REGISTER_COMPONENT(LockedDoorEventMaster) {
  engine::TypeRegistry::Method<LockedDoorEventMaster>("OnUnlockClick",
                                                      &LockedDoorEventMaster::OnUnlockClick);
}

void LockedDoorEventMaster::OnCreate() {
  RandomEventMaster::OnCreate();
  engine::Ref<LockedDoorEventMaster> self(this);
  if (engine::Button* finish = finishButton.Get())
    finish->onClick.AddListener([self] {
      if (self) self->EndEvent();
    });
}

void LockedDoorEventMaster::OnUnlockClick() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    core->Events().Publish(engine::EventBus::kDefaultChannel, EventToggle{false});
}

void LockedDoorEventMaster::Describe(engine::FieldVisitor& v) {
  RandomEventMaster::Describe(v);
  engine::Field(v, "unlockButton", unlockButton);
  engine::Field(v, "leaveButton", leaveButton);
  engine::Field(v, "finishButton", finishButton);
}

}  // namespace game
