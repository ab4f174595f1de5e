/*
 * Gives one refill of the player's action points for a watched ad or for diamonds. DoStart hands a
 * callback to each control, and both paths end in Refill, where `completion` lets only the first
 * one through. The item block set in DoStart is lifted in DoDestroy under the same UIName.
 */
#include "run/UIADEnergy.h"

#include "app/CommonContentAd.h"
#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/UseDiamondButton.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIADEnergy);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADEnergy::PrefabPath};
}  // namespace

void UIADEnergy::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_analysis, "_analysis");
  in(_app, "_app");
}

void UIADEnergy::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_BtnDA", m_BtnDA);
}

void UIADEnergy::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  if (CommonContentAd* content = m_Content.Get()) {
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
    // Tests whether an answer exists, not whether it is true. A No after a refill therefore leaves
    // `completion` true, while a No that comes first stores false, which makes Refill return
    // early.
    content->SetOnNo([this] {
      if (!completion) completion = false;
    });
  }
  if (UseDiamondButton* pay = m_BtnDA.Get())
    pay->InitInfo(GameConst::DA_COST_ENERGY, [this] { OnDiamondSuccess(); });
}

void UIADEnergy::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

void UIADEnergy::OnAdSuccess() { Refill(); }

void UIADEnergy::OnDiamondSuccess() {
  // Checked here as well as in Refill, so that a late callback sends no second analytics event.
  if (completion) return;
  if (_analysis)
    _analysis->DiamondEvent(GameConst::DA_COST_ENERGY, _app ? _app->Diamond() : 0, 2, "add_energy");
  Refill();
  Close();
}

void UIADEnergy::Refill() {
  if (completion) return;
  completion = true;
  const GameManager* gm = GameManager::Instance.Get();
  if (Player* player = gm ? gm->player.Get() : nullptr)
    player->AdFillAPSuc();
  else
    engine::Log::Warn("UIADEnergy: no player; the action points are not refilled");
}

}  // namespace game
