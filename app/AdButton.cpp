/*
 * Spends the free uses first and then turns to the ad service, with both paths ending in the one
 * stored callback. OnCreate looks the talent service up once; OnEnable subscribes, refills the
 * free uses and looks up the others. OnDisable ends the subscription, so an outcome sent while the
 * button is disabled runs nothing. InitInfo supplies the placement that the event filter compares.
 */
#include "app/AdButton.h"

#include <utility>

#include "app/ADEvent.h"
#include "app/IAD.h"
#include "app/IApp.h"
#include "app/ITalent.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"

namespace game {

PD_REGISTER_COMPONENT(AdButton) {}

void AdButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "ADContainer", ADContainer);
  engine::Field(v, "FreeContainer", FreeContainer);
  engine::Field(v, "BtnAd", BtnAd);
}

void AdButton::OnCreate() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _talent = core ? core->Get<ITalent>() : nullptr;
}

void AdButton::OnEnable() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (core)
    _adEvents = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel, [this](const ADEvent& event) {
          if (event.Status == ADStatus::GIVEN && event.Data.PlaceId == _adPlace) OnAdSuccess();
        });
  // Refilled on every enable: a value of 2 gives two free presses, and the third asks for an ad.
  _freeCountForRefresh = _talent ? _talent->GetTalentValue(cfg::Game::StatsType::ItemToken, 0) : 0;
  _ad = core ? core->Get<IAD>() : nullptr;
  _app = core ? core->Get<IApp>() : nullptr;
  RefreshContainer();
}

void AdButton::OnDisable() { _adEvents.Unsubscribe(); }

void AdButton::InitInfo(const std::string& adPlace, std::function<void()> onAdCallBackSuc) {
  _adPlace = adPlace;
  _OnAdCallBackSuc = std::move(onAdCallBackSuc);
  if (engine::Button* button = BtnAd.Get()) {
    // Cleared first, so that a second InitInfo doesn't leave two listeners that would spend two
    // free uses per press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnYesClick(); });
  }
}

void AdButton::OnYesClick() {
  if (_freeCountForRefresh < 1) {
    // Tested before UseADTicket below, which takes the ticket at once; without the service a press
    // costs nothing.
    if (!_ad) {
      engine::Log::Warn("AdButton: no ad service; the rewarded ad '" + _adPlace +
                        "' can't be shown");
      return;
    }
    const bool useCoupon = _app && _app->UseADTicket();
    _ad->ShowRewardAd(_adPlace, useCoupon).Forget();
    return;
  }
  --_freeCountForRefresh;
  if (_OnAdCallBackSuc) _OnAdCallBackSuc();
  RefreshContainer();
}

void AdButton::OnAdSuccess() {
  if (_OnAdCallBackSuc) _OnAdCallBackSuc();
}

void AdButton::RefreshContainer() {
  if (ADContainer) ADContainer->SetActive(_freeCountForRefresh < 1);
  if (FreeContainer) FreeContainer->SetActive(_freeCountForRefresh > 0);
}

void AdButton::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace game
