/*
 * At its first frame a direction button gathers its scene objects and its nearest rune and item; a
 * click then only writes a log line. Those four references are run-time only, so `direction` is
 * the one field described without a flag.
 */
#include "items/SlidingRuneButton.h"

#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "items/Item2.h"
#include "items/Satchel.h"
#include "items/SlidingRune.h"

namespace game {

PD_REGISTER_COMPONENT(SlidingRuneButton) {}

void SlidingRuneButton::OnFirstFrame() {
  satchel = engine::World::FindObjectOfType<Satchel>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  slidingRune = gameObject()->GetComponentInParent<SlidingRune>(true);
  myItem = gameObject()->GetComponentInParent<Item2>(true);
}

// Neither the event nor the references taken at the first frame are read, so the rune's `used`
// keeps its value.
void SlidingRuneButton::OnPointerClick(engine::PointerEventData&) {
  engine::Log::Info("SlidingRuneButton: pressed; a sliding rune's press has no action");
}

void SlidingRuneButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "satchel", satchel, engine::kRunTimeOnly);
  engine::Field(v, "direction", direction);
  engine::Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
  engine::Field(v, "slidingRune", slidingRune, engine::kRunTimeOnly);
  engine::Field(v, "myItem", myItem, engine::kRunTimeOnly);
}

}  // namespace game
