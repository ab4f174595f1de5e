// A control that runs its click listeners when the player taps it.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// Clicks with the left (primary) button invoke onClick while the button is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
