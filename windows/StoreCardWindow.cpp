/*
 * Holds the game's clicks while a full-card popup exists and leaves by the back button. The block
 * is set in DoAwake and lifted in DoDestroy under the same UIName, so the two must stay paired.
 * Flash runs as a routine on the window's script host and keeps the card transparent until its
 * fitters have been switched off and on again.
 */
#include "windows/StoreCardWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/VariableBinder.h"
#include "items/ContextMenuManager.h"
#include "run/GameManager.h"

namespace game {

void StoreCardWindow::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Button", m_Button);
}

void StoreCardWindow::DoAwake() {
  CUIBehaviour::DoAwake();
  GameManager::SetBlockTrue(UIName());
  if (engine::Button* back = m_Button.Get()) back->onClick.AddListener([this] { OnClick(); });
}

void StoreCardWindow::DoDestroy() {
  CUIBehaviour::DoDestroy();
  GameManager::SetBlockFalse(UIName());
}

void StoreCardWindow::OnClick() {
  // The callback may open another window; this one is on its way out first.
  std::function<void()> back = _backButtonPressed;
  // The local copy keeps the callback usable whatever closing does to the window's members. The
  // menu state is reset before the callback runs, so a state the callback sets is not overwritten.
  Close();
  if (ContextMenuManager* menu = ContextMenuManager::main())
    menu->currentState = ContextMenuManager::CurrentState::noMenu;
  if (back) back();
}

void StoreCardWindow::StartFlash(engine::Ref<engine::CanvasGroup> canvasGroup,
                                 engine::Ref<engine::ContentSizeFitter> cardProperties,
                                 engine::Ref<engine::ContentSizeFitter> contentSizeFitter) {
  if (engine::ScriptHost* h = host())
    h->StartRoutine(Flash(canvasGroup, cardProperties, contentSizeFitter));
}

// Static, with the Refs copied into the routine, so it reads no member of the window. Each Ref is
// tested anew after a wait, because its object may have gone by then.
engine::Routine StoreCardWindow::Flash(engine::Ref<engine::CanvasGroup> canvasGroup,
                                       engine::Ref<engine::ContentSizeFitter> cardProperties,
                                       engine::Ref<engine::ContentSizeFitter> contentSizeFitter) {
  if (canvasGroup) canvasGroup->alpha = 0;
  if (cardProperties) cardProperties->SetEnabled(false);
  co_await engine::EndOfFrame{};
  if (cardProperties) cardProperties->SetEnabled(true);
  if (contentSizeFitter) contentSizeFitter->SetEnabled(false);
  co_await engine::EndOfFrame{};
  if (contentSizeFitter) contentSizeFitter->SetEnabled(true);
  co_await engine::EndOfFrame{};
  if (canvasGroup) canvasGroup->alpha = 1;
}

}  // namespace game
