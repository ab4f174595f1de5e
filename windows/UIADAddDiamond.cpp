/*
 * Grants diamonds for a watched ad, at most once per window instance. DoStart hands the ad content
 * the callback OnAdSuccess, writes how many ads are left today and sets the light turning.
 * OnAdSuccess then adds the diamonds, reports them, counts the ad as used and shows a tip.
 */
#include "windows/UIADAddDiamond.h"

#include <algorithm>

#include "app/CommonContentAd.h"
#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/PlayerNotices.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"

namespace game {

PD_REGISTER_WINDOW(UIADAddDiamond);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADAddDiamond::PrefabPath};
// The light's full turn.
constexpr float kTurnSeconds = 5;
}  // namespace

void UIADAddDiamond::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_analysis, "_analysis");
}

void UIADAddDiamond::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_light", m_light);
  b("m_TxtTimes", m_TxtTimes);
}

void UIADAddDiamond::DoStart() {
  CUIBehaviour::DoStart();
  if (CommonContentAd* content = m_Content.Get())
    content->InitInfo(UIName(), GameConst::SHOP_AD, [this] { OnAdSuccess(); });
  if (engine::Label* times = m_TxtTimes.Get()) {
    // Never below 0, even if the count of used ads exceeds the daily number. Without the app
    // service the full daily number shows.
    const int left = std::max(0, kAdsADay - (_app ? _app->ADDiamondTimes() : 0));
    times->text = engine::ReplaceAll("Remaining today:{0}", "{0}", std::to_string(left));
  }
  // Linear easing keeps the turn at a steady 360 / 5 = 72 degrees a second, so no pause shows
  // where one loop meets the next.
  if (engine::Transform* light = m_light.Get())
    _tweener = engine::TweenLocalRotate(light, -360, kTurnSeconds, engine::RotateMode::Full)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1);
}

void UIADAddDiamond::DoDestroy() {
  // The turn loops without end, so it must be stopped here, before the base class takes the window
  // down.
  if (_tweener) _tweener->Kill();
  _tweener.reset();
  CUIBehaviour::DoDestroy();
}

void UIADAddDiamond::OnAdSuccess() {
  if (_granted) return;
  // Set before anything is granted, so a repeated success callback adds nothing.
  _granted = true;
  if (!_app) {
    engine::Log::Warn(UIName() + ": no app service; the diamonds are not given");
    return;
  }
  _app->AddDiamond(kDiamonds);
  // Sent after AddDiamond, so the balance is read with the grant already made.
  if (_analysis) _analysis->DiamondEvent(kDiamonds, _app->Diamond(), 1, "watch_ad");
  _app->UseAdToAddDiamond();
  PlayerNotices::ShowTip(PlayerNotices::kTipDiamonds, PlayerNotices::Amount(kDiamonds));
}

}  // namespace game
