// The watch-ad button of the room-restoring random event.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Button;
class FieldVisitor;
}  // namespace engine

namespace game {

class EventButton;
class IAD;
class IApp;
class RandomEventMaster;

/// On an event panel's object, beside its RandomEventMaster. While enabled, `AdButton` asks for
/// the rewarded ad "Room_Restore" (an ad ticket, when held, stands in for it) and "ADEvent" is
/// heard: GIVEN for that placement plays "menuBlip", plays each option of `UsedButton` in order
/// without its costs (EventButton::PerfromEffect2 with the panel's room) and ends the panel
/// without an outcome of its own (RandomEventMaster::EndEventAd). It dies with its panel.
class UIADEvent : public engine::Component {
 public:
  static constexpr const char* kPlacement = "Room_Restore";

  engine::Ref<engine::Button> AdButton;
  std::vector<engine::Ref<EventButton>> UsedButton;

  void OnButtonClick();
  /// The ad's success for "Room_Restore".
  void OnAdGiven();
  /// Bound to the event's other buttons; does nothing.
  void ClickOtherButton() {}

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<RandomEventMaster> _randomEventMaster;
  IAD* _ad = nullptr;
  IApp* _app = nullptr;
  engine::EventSubscription _adEvents;
};

}  // namespace game
