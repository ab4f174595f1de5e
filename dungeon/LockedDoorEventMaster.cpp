/*
 * Adds the locked door's buttons to the common event panel. The finish button is wired in code to
 * EndEvent, while the registered methods can be bound by name from the panel's data. An unlock
 * click is not handled here but published on the event bus for whoever listens.
 */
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
  using T = LockedDoorEventMaster;
  engine::TypeRegistry::Method<T>("OnUnlockClick", &T::OnUnlockClick);
  // The panel's own buttons (done, leave) bind the base's methods by this type's name.
  engine::TypeRegistry::Method<T>("EndEvent", &T::EndEvent);
  engine::TypeRegistry::Method<T>("EndEvent2", &T::EndEvent2);
  engine::TypeRegistry::Method<T>("EndEventAd", &T::EndEventAd);
  engine::TypeRegistry::Method<T>("DirectHide", &T::DirectHide);
  engine::TypeRegistry::Method<T>("Close", &T::Close);
  engine::TypeRegistry::Method<T>("OnButtonClick", &T::OnButtonClick);
}

void LockedDoorEventMaster::OnCreate() {
  RandomEventMaster::OnCreate();
  // The listener holds a Ref instead of `this`, so a click that arrives after the panel is
  // destroyed does nothing.
  engine::Ref<LockedDoorEventMaster> self(this);
  if (engine::Button* finish = finishButton.Get())
    finish->onClick.AddListener([self] {
      if (self) self->EndEvent();
    });
}

void LockedDoorEventMaster::OnUnlockClick() {
  // Without a service core there is no bus, and the click has no effect.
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
