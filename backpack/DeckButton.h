// A button of the carving deck's UI: a tap shows one pile of the deck, or hides the hand.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Sits on a button object of the deck UI template; a tap calls Tote::ButtonForShowItems with
/// `type` (0 undrawn, 1 discard, 2 banished, 3 hides or shows the hand). Without a deck in the
/// scene a tap does nothing.
class DeckButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  void Describe(engine::FieldVisitor& v) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  int type = 0;
};

}  // namespace game
