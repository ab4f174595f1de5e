// An on/off control, optionally one of a group of which at most one is on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// A click flips isOn. Every change of isOn, from a click or from code, invokes onValueChanged
/// with the new value; setting the value it already has does nothing. `graphic` (the check mark)
/// is enabled exactly while the toggle is on.
///
/// In an active group, turning a toggle on turns the group's other toggles off (each reporting
/// its change), and the last toggle that is on refuses to turn off unless the group allows it.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<ToggleGroup> group;
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);

  void OnPointerClick(PointerEventData& e) override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
