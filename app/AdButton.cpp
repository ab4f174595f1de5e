#include "app/AdButton.h"

#include <utility>

#include "app/ITalent.h"
#include "app/NotAvailable.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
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
  // TODO(reward-ad windows): listen for the ad service's "ADEvent" GIVEN for this placement.
  _freeCountForRefresh = _talent ? _talent->GetTalentValue(cfg::Game::StatsType::ItemToken, 0) : 0;
  RefreshContainer();
}

void AdButton::InitInfo(const std::string& adPlace, std::function<void()> onAdCallBackSuc) {
  _adPlace = adPlace;
  _OnAdCallBackSuc = std::move(onAdCallBackSuc);
  if (engine::Button* button = BtnAd.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnYesClick(); });
  }
}

void AdButton::OnYesClick() {
  if (_freeCountForRefresh < 1) {
    // TODO(reward-ad windows): IAD::ShowRewardAd with the placement once rewarded ads exist.
    LogNotAvailable("the rewarded ad '" + _adPlace + "'");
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
