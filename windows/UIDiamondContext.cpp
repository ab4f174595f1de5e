/*
 * Asks a player short of diamonds whether to visit the shop. DoAwake takes the item-click block
 * and wires both buttons, and either button ends in Close. The block is held under the window's
 * name and given back in DoDestroy, so it is released however the window goes.
 */
#include "windows/UIDiamondContext.h"

#include "app/IApp.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"
#include "windows/UIShop.h"

namespace game {

PD_REGISTER_WINDOW(UIDiamondContext);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIDiamondContext::PrefabPath};
}  // namespace

void UIDiamondContext::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_ui, "_ui");
}

void UIDiamondContext::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_BtnCancel", m_BtnCancel);
  b("m_BtnYes", m_BtnYes);
}

void UIDiamondContext::DoAwake() {
  CUIBehaviour::DoAwake();
  GameManager::SetBlockTrue(UIName());
  if (m_BtnCancel) m_BtnCancel->onClick.AddListener([this] { Close(); });
  if (m_BtnYes) m_BtnYes->onClick.AddListener([this] { OnYesClick(); });
}

void UIDiamondContext::DoDestroy() {
  // Must use the same name as the call in DoAwake, or that block would stay.
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

void UIDiamondContext::OnYesClick() {
  // Without a window manager, yes only closes the dialog.
  if (_ui) _ui->OpenUI<UIShop>();
  Close();
}

}  // namespace game
