/*
 * Keeps a reference to the most recently created mask component, so that the static Show and Hide
 * can switch its overlay without the caller holding an object.
 */
#include "run/InventoryMask.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
engine::Ref<InventoryMask>& InstanceRef() {
  static engine::Ref<InventoryMask> instance;
  return instance;
}

void SetMaskShown(bool shown) {
  InventoryMask* inst = InventoryMask::Inst();
  if (inst && inst->mask) inst->mask->SetActive(shown);
}
}  // namespace

PD_REGISTER_COMPONENT(InventoryMask) {}

// The reference is a function static and outlives the scene's objects, so it is cleared along with
// the engine.
PD_RESET_WITH_ENGINE(InventoryMask) { InstanceRef().Reset(); }

InventoryMask* InventoryMask::Inst() { return InstanceRef().Get(); }

void InventoryMask::Show() { SetMaskShown(true); }

void InventoryMask::Hide() { SetMaskShown(false); }

void InventoryMask::OnCreate() { InstanceRef() = this; }

void InventoryMask::OnFirstFrame() {
  if (mask) mask->SetActive(false);
}

void InventoryMask::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mask", mask);
}

}  // namespace game
