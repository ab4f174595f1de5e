/*
 * Holds item clicks blocked for as long as the window lives and turns an earned ad into one more
 * item. DoStart gives the ad panel a callback to OnAdSuccess. The block is set and lifted under
 * UIName(), which is virtual, so a derived window blocks under its own name.
 */
#include "windows/UIADExtraProp.h"

#include "app/CommonContentAd.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIADExtraProp);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADExtraProp::PrefabPath};
}  // namespace

void UIADExtraProp::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
}

void UIADExtraProp::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  if (CommonContentAd* content = m_Content.Get())
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
}

void UIADExtraProp::DoDestroy() {
  CUIBehaviour::DoDestroy();
  GameManager::SetBlockFalse(UIName());
}

void UIADExtraProp::OnAdSuccess() {
  // The flag is set before the director is looked up, so a repeated callback does nothing, even
  // when the first one found no director.
  if (_granted) return;
  _granted = true;
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) {
    engine::Log::Warn(UIName() + ": no run director; the extra item is not granted");
    return;
  }
  gm->numOfItemAllowedToTakeChance -= 1;
  gm->ChangeItemsAllowedToTake(1);
}

}  // namespace game
