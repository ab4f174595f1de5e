#include "windows/UIADExtraProp.h"

#include "app/NotAvailable.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/ui/Button.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIADExtraProp);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADExtraProp::PrefabPath};
constexpr const char* kPlacement = "Add_Item";
}  // namespace

void UIADExtraProp::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_BtnAd", m_BtnAd);
  b("m_BtnClose", m_BtnClose);
}

void UIADExtraProp::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* ad = m_BtnAd.Get()) ad->onClick.AddListener([this] { OnAdClick(); });
  if (engine::Button* close = m_BtnClose.Get()) close->onClick.AddListener([this] { Close(); });
}

void UIADExtraProp::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
}

void UIADExtraProp::DoDestroy() {
  CUIBehaviour::DoDestroy();
  GameManager::SetBlockFalse(UIName());
}

void UIADExtraProp::OnAdClick() {
  // TODO(reward-ad windows): IAD::ShowRewardAd with the placement and IApp::UseADTicket, and
  // OnAdSuccess on its "ADEvent" GIVEN for the placement.
  LogNotAvailable(std::string("the rewarded ad '") + kPlacement + "'");
}

void UIADExtraProp::OnAdSuccess() {
  Close();
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) {
    engine::Log::Warn(UIName() + ": no run director; the extra item is not granted");
    return;
  }
  gm->numOfItemAllowedToTakeChance -= 1;
  gm->ChangeItemsAllowedToTake(1);
}

}  // namespace game
