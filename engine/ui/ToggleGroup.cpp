/*
 * Answers each request from a fresh search of the world's toggles and changes them through
 * Toggle::SetIsOn, so each one updates its graphic and raises its own event. SetIsOn in turn calls
 * AnyTogglesOn and NotifyToggleOn here.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

PD_REGISTER_COMPONENT(ToggleGroup) {
  TypeRegistry::Method<ToggleGroup>("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (Toggle* t : World::FindObjectsOfType<Toggle>())
    if (t->group == this) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  bool old = allowSwitchOff;
  // Lifted for the loop, since SetIsOn would otherwise turn the last member straight back on.
  allowSwitchOff = true;
  for (Toggle* t : Members()) t->SetIsOn(false);
  allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // The caller is already on, so SetIsOn lets these members go off without calling back here.
  for (Toggle* t : Members())
    if (t != toggle && t->isOn()) t->SetIsOn(false);
}

void ToggleGroup::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
