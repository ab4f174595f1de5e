/*
 * Grants the room-restore reward by starting the effect of each listed option and then closing the
 * panel that shares its object; a click by itself only logs.
 */
#include "dungeon/RoomRestoreStandIn.h"

#include "app/NotAvailable.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventButton.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "presentation/SoundManager.h"

namespace game {

PD_REGISTER_COMPONENT(RoomRestoreStandIn) {
  engine::TypeRegistry::Method<RoomRestoreStandIn>("OnClick", &RoomRestoreStandIn::OnClick);
}

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
}  // namespace

void RoomRestoreStandIn::OnClick() { LogNotAvailable("the room-restore ad"); }

void RoomRestoreStandIn::Grant() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kBlipSound);
  auto* panel = gameObject()->GetComponent<RandomEventMaster>();
  engine::Ref<DungeonEvent> room = panel ? panel->dungeonEvent : engine::Ref<DungeonEvent>();
  // Empty references are skipped. The routines start before EndEventAd marks the panel finished,
  // since a finished panel's options do nothing any more. Without a panel on this object they
  // receive a null room and nothing is closed.
  for (const engine::Ref<EventButton>& option : options)
    if (EventButton* o = option.Get()) o->StartRoutine(o->PerfromEffect2(room));
  if (panel) panel->EndEventAd();
}

void RoomRestoreStandIn::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "options", options);
}

}  // namespace game
