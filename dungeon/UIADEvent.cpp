/*
 * Plays an event panel's options as the reward of a rewarded ad. A press only asks the ad service
 * to show the ad; the grant comes back separately as an ADEvent on the bus, and OnAdGiven then
 * plays the options and ends the panel. The subscription made in OnEnable lasts until OnDisable or
 * the first grant, whichever comes first.
 */
#include "dungeon/UIADEvent.h"

#include "app/ADEvent.h"
#include "app/IAD.h"
#include "app/IApp.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventButton.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "presentation/SoundManager.h"

namespace game {

PD_REGISTER_COMPONENT(UIADEvent) {
  engine::TypeRegistry::Method<UIADEvent>("OnButtonClick", &UIADEvent::OnButtonClick);
  engine::TypeRegistry::Method<UIADEvent>("ClickOtherButton", &UIADEvent::ClickOtherButton);
}

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
}  // namespace

void UIADEvent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "AdButton", AdButton);
  engine::Field(v, "UsedButton", UsedButton);
}

void UIADEvent::OnCreate() {
  // Without a service core both pointers stay null, and OnButtonClick checks them.
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _ad = core ? core->Get<IAD>() : nullptr;
  _app = core ? core->Get<IApp>() : nullptr;
  _randomEventMaster = gameObject()->GetComponent<RandomEventMaster>();
}

void UIADEvent::OnEnable() {
  if (engine::Button* button = AdButton.Get())
    button->onClick.AddListener([this] { OnButtonClick(); });
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvents = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel, [this](const ADEvent& event) {
          // A grant for another placement, or another status of this one, is ignored.
          if (event.Status == ADStatus::GIVEN && event.Data.PlaceId == kPlacement) OnAdGiven();
        });
}

void UIADEvent::OnDisable() {
  // Pairs with OnEnable: a listener left behind would make one tap ask for the ad twice after the
  // panel is enabled again.
  if (engine::Button* button = AdButton.Get()) button->onClick.RemoveAllListeners();
  _adEvents.Unsubscribe();
}

void UIADEvent::OnButtonClick() {
  if (!_ad) {
    engine::Log::Warn("UIADEvent: no ad service; the room-restore ad can't be shown");
    return;
  }
  const bool useCoupon = _app && _app->UseADTicket();
  // Nothing waits for this task; the reward depends on the ADEvent alone.
  _ad->ShowRewardAd(kPlacement, useCoupon).Forget();
}

void UIADEvent::OnAdGiven() {
  // The panel ends here: a second GIVEN for the placement plays nothing again.
  _adEvents.Unsubscribe();
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kBlipSound);
  RandomEventMaster* panel = _randomEventMaster.Get();
  engine::Ref<DungeonEvent> room = panel ? panel->dungeonEvent : engine::Ref<DungeonEvent>();
  // Options are started in list order without waiting for one another; without a panel they get an
  // empty room.
  for (const engine::Ref<EventButton>& option : UsedButton)
    if (EventButton* o = option.Get()) o->StartRoutine(o->PerfromEffect2(room));
  if (panel) panel->EndEventAd();
}

}  // namespace game
