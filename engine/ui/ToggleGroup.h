// Keeps at most one of its toggles on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

/// The group's members are the active, enabled toggles whose `group` is this group; they are
/// found when needed, so toggles join and leave simply by being enabled or changing `group`.
class ToggleGroup final : public Component {
 public:
  /// Whether the last toggle that is on may be turned off.
  bool allowSwitchOff = false;

  /// Members that are on, in creation order.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  /// Turns every member off, even when switching off is not allowed.
  void SetAllTogglesOff();
  /// Called by a toggle that just turned on: turns the other members off.
  void NotifyToggleOn(Toggle* toggle);

  void Describe(FieldVisitor& v) override;

 private:
  std::vector<Toggle*> Members() const;
};

}  // namespace engine
