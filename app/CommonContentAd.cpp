/*
 * Runs the two answers of a reward-ad popup. A click on the watch button only asks the ad service
 * for the ad; the reward waits for an ADEvent whose placement matches, so the placement name is
 * what links the request to the grant. OnEnable subscribes and looks up the services, InitInfo
 * wires the buttons, and the first answer sets _answered, which shuts out later ones.
 */
#include "app/CommonContentAd.h"

#include <utility>

#include "app/ADEvent.h"
#include "app/IAD.h"
#include "app/IApp.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"

namespace game {

PD_REGISTER_COMPONENT(CommonContentAd) {}

void CommonContentAd::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "BtnAd", BtnAd);
  engine::Field(v, "BtnNo", BtnNo);
}

void CommonContentAd::OnEnable() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (!core) return;
  // The handler holds a bare this, so the subscription must not outlive the component; OnDisable
  // or the first answer ends it.
  _adEvents = core->Events().Subscribe<ADEvent>(
      engine::EventBus::kDefaultChannel, [this](const ADEvent& event) {
        if (event.Status == ADStatus::GIVEN && event.Data.PlaceId == _adPlace) OnAdGiven();
      });
  _ad = core->Get<IAD>();
  _ui = core->Get<IUI>();
  _app = core->Get<IApp>();
}

void CommonContentAd::OnDisable() { _adEvents.Unsubscribe(); }

void CommonContentAd::InitInfo(const std::string& uiName, const std::string& adPlace,
                               std::function<void()> onAdCallBackSuc) {
  _uiName = uiName;
  _adPlace = adPlace;
  _OnAdCallBackSuc = std::move(onAdCallBackSuc);
  if (engine::Button* ad = BtnAd.Get()) {
    // Cleared first, so that a second InitInfo doesn't leave two listeners and ask for two ads on
    // one click.
    ad->onClick.RemoveAllListeners();
    ad->onClick.AddListener([this] { OnYesClick(); });
  }
  if (engine::Button* no = BtnNo.Get()) {
    no->onClick.RemoveAllListeners();
    no->onClick.AddListener([this] { OnNoClick(); });
  }
}

void CommonContentAd::SetOnNo(std::function<void()> onNoAd) { _OnNoClick = std::move(onNoAd); }

void CommonContentAd::OnYesClick() {
  if (_answered) return;
  if (!_ad) {
    engine::Log::Warn(_uiName + ": no ad service; the rewarded ad '" + _adPlace +
                      "' can't be shown");
    return;
  }
  const bool useCoupon = _app && _app->UseADTicket();
  // _answered stays false here: until GIVEN arrives the player can still ask again or choose No.
  _ad->ShowRewardAd(_adPlace, useCoupon).Forget();
}

void CommonContentAd::OnAdGiven() {
  if (_answered) return;
  // Set before the window closes and the reward runs, so an answer raised from within either
  // returns at the check above.
  _answered = true;
  _adEvents.Unsubscribe();
  // The reward may outlive this component (closing destroys the window at the frame's end, a
  // reward may change the scene): it runs from a copy.
  std::function<void()> reward = _OnAdCallBackSuc;
  CloseWindow();
  if (reward) reward();
}

void CommonContentAd::OnNoClick() {
  if (_answered) return;
  _answered = true;
  _adEvents.Unsubscribe();
  std::function<void()> decline = _OnNoClick;
  CloseWindow();
  if (decline) decline();
}

void CommonContentAd::CloseWindow() {
  if (_ui)
    _ui->CloseUI(_uiName);
  else
    engine::Log::Warn(_uiName + ": no window manager; the window stays open");
}

}  // namespace game
