// A stand-in of the room-restore ad button of an event panel.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class EventButton;

/// On a panel's object, with the options its "Room_Restore" ad grants. The rewarded ad is not
/// available yet: a press logs so, and Grant is where its success is to land. The grant plays
/// "menuBlip", draws and applies each listed option's outcome at once without its costs
/// (EventButton::PerfromEffect2) and ends the panel without an outcome of its own (EndEventAd).
/// It dies with its panel. TODO(reward-ad popups): the widget UIADEvent replaces this.
class RoomRestoreStandIn : public engine::Component {
 public:
  /// The press bound in the template.
  void OnClick();
  /// The ad's success.
  void Grant();

  void Describe(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<EventButton>> options;
};

}  // namespace game
