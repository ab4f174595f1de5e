/*
 * Offers one more backpack cell and lets the player answer once. The open message sets where the
 * offer came from, DoStart wires the ad, diamond and decline callbacks, and these meet in Grant or
 * OnNoClick. Both share _answered, so whichever comes first shuts out the others.
 */
#include "windows/UIExtendPack.h"

#include <any>

#include "app/CommonContentAd.h"
#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/UseDiamondButton.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/uikit/UIKit.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIExtendPack);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIExtendPack::PrefabPath};
}  // namespace

UIExtendPack::UIExtendPack() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    // Takes one or two arguments, the first an int: 0 sets the flag, another number clears it.
    // Otherwise the flag keeps its default, true.
    if (args.empty() || args.size() > 2) return;
    if (const int* from = std::any_cast<int>(&args[0])) _isFromFinish = *from == 0;
  });
}

void UIExtendPack::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_analysis, "_analysis");
}

void UIExtendPack::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_BtnDA", m_BtnDA);
}

void UIExtendPack::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  if (CommonContentAd* content = m_Content.Get()) {
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
    content->SetOnNo([this] { OnNoClick(); });
  }
  if (UseDiamondButton* pay = m_BtnDA.Get())
    pay->InitInfo(GameConst::DA_COST_EXTRA_GRID, [this] { OnDiamondSuccess(); });
}

void UIExtendPack::DoDestroy() {
  CUIBehaviour::DoDestroy();
  GameManager::SetBlockFalse(UIName());
}

// Grants without calling Close, unlike the diamond path.
void UIExtendPack::OnAdSuccess() { Grant(1); }

void UIExtendPack::OnDiamondSuccess() {
  // Checked here as well as in Grant, so that a repeated callback doesn't report the payment
  // twice.
  if (_answered) return;
  if (_analysis)
    _analysis->DiamondEvent(GameConst::DA_COST_EXTRA_GRID, _app ? _app->Diamond() : 0, 2,
                            "Diamond_AddSpace");
  Grant(1);
  Close();
}

void UIExtendPack::OnNoClick() {
  if (_answered) return;
  // Set even when nothing else follows, so a late ad or payment callback can't grant a cell after
  // a decline.
  _answered = true;
  if (!_isFromFinish) return;
  if (GameManager* director = GameManager::Instance.Get()) director->FinishReorganizeButton2();
}

void UIExtendPack::Grant(int cells) {
  if (_answered) return;
  // Spent before the director is looked up: without one, the warning is logged and a second call
  // grants nothing.
  _answered = true;
  GameManager* director = GameManager::Instance.Get();
  if (!director) {
    engine::Log::Warn(UIName() + ": no run director; the extra cell is not granted");
    return;
  }
  director->PopExtendPackPanelTimes -= 1;
  LevelUpManager* levelUp = director->GetLevelUpManager();
  // With unlockNumber 0, or no level-up manager, a separate extension sequence starts; from 1 on,
  // the cell joins the running level-up.
  if (!levelUp || levelUp->unlockNumber < 1)
    director->StartExtendPackOnFinish(
        cells, static_cast<int32_t>(Character::LevelUp::Reward::RewardCost::Num), _isFromFinish);
  else
    levelUp->ChangeSpaces(cells);
}

}  // namespace game
