/*
 * Runs a revive prompt in which the free revive and the decline button lead to an answer, while
 * the paid button only logs. ShowForm must run before a revive is accepted; Answer then passes one
 * result to the run director and closes the window.
 */
#include "run/UIADReviveStandIn.h"

#include <any>

#include "app/NotAvailable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKit.h"
#include "framework/VariableBinder.h"
#include "run/GameManager.h"

namespace game {

UIADReviveStandIn::UIADReviveStandIn() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    const int* form = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    // Without its integer the message names no form: the window offers no revive of either kind.
    if (!form) {
      engine::Log::Warn("UIADRevive: opened without the integer of its form; ignored");
      return;
    }
    // Every integer from 1 up selects the free form; 0 and below select the paid one.
    ShowForm(*form >= 1);
  });
}

void UIADReviveStandIn::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_FreeRevive", m_FreeRevive);
  b("m_ADRevive", m_ADRevive);
  b("m_BtnFree", m_BtnFree);
  b("m_BtnDA", m_BtnDA);
  b("m_BtnClose", m_BtnClose);
}

void UIADReviveStandIn::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* b = m_BtnFree.Get()) b->onClick.AddListener([this] { FreeRevive(); });
  // Leaves `answered` untouched and the window open, so the player can still decline after
  // pressing it.
  if (engine::Button* b = m_BtnDA.Get())
    b->onClick.AddListener([] { LogNotAvailable("the revive by rewarded ad or diamonds"); });
  if (engine::Button* b = m_BtnClose.Get()) b->onClick.AddListener([this] { Decline(); });
}

void UIADReviveStandIn::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
}

void UIADReviveStandIn::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

void UIADReviveStandIn::ShowForm(bool free) {
  formShown_ = true;
  freeForm = free;
  if (m_FreeRevive) m_FreeRevive->SetActive(free);
  if (m_ADRevive) m_ADRevive->SetActive(!free);
}

void UIADReviveStandIn::FreeRevive() {
  if (!formShown_ || !freeForm) {
    engine::Log::Warn("UIADRevive: only the free form offers a free revive");
    return;
  }
  Answer(true, false);
}

// Takes a paid revive only after ShowForm(false); the listener on `m_BtnDA` does not come through
// here.
void UIADReviveStandIn::PaidReviveGranted() {
  if (!formShown_ || freeForm) {
    engine::Log::Warn("UIADRevive: only the paid form offers a paid revive");
    return;
  }
  Answer(false, true);
}

// Needs no form, so a window whose open message was ignored can still be left.
void UIADReviveStandIn::Decline() { Answer(false, false); }

void UIADReviveStandIn::Answer(bool freeRevive, bool revive) {
  if (answered) return;
  answered = true;
  if (GameManager* gm = GameManager::Instance.Get())
    gm->ReviveEnd(freeRevive, revive);
  else
    engine::Log::Warn("UIADRevive: no run director takes the answer");
  // Reached with or without a run director, so an accepted answer closes the window either way.
  Close();
}

}  // namespace game
