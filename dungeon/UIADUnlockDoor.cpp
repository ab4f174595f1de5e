/*
 * Lets an event option play without its key once an ad or a diamond payment succeeds. The open
 * message brings the option, DoStart connects both ways to pay, and both success callbacks meet in
 * Unlock, where `granted` lets just the first one through. The option is kept as a Ref and looked
 * up again at the grant, since it can disappear while the window is open.
 */
#include "dungeon/UIADUnlockDoor.h"

#include <any>

#include "app/CommonContentAd.h"
#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/UseDiamondButton.h"
#include "dungeon/EventButton.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKit.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_WINDOW(UIADUnlockDoor);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADUnlockDoor::PrefabPath};
}  // namespace

UIADUnlockDoor::UIADUnlockDoor() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    // Two empty cases meet here: `given` is null when the message has no argument or one of
    // another type, `*given` when Offer was called with null.
    EventButton* const* given = args.empty() ? nullptr : std::any_cast<EventButton*>(&args[0]);
    if (!given || !*given) {
      engine::Log::Warn(UIName() + ": opened without its event option; it grants nothing");
      return;
    }
    _eventButton = *given;
  });
}

void UIADUnlockDoor::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_analysis, "_analysis");
  in(_app, "_app");
}

void UIADUnlockDoor::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_BtnDA", m_BtnDA);
}

bool UIADUnlockDoor::Offer(EventButton* option) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("UIADUnlockDoor: no window manager runs; the key offer is not shown");
    return false;
  }
  return ui->OpenUI<UIADUnlockDoor>({std::any(option)}) != 0;
}

void UIADUnlockDoor::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  if (CommonContentAd* content = m_Content.Get())
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
  if (UseDiamondButton* pay = m_BtnDA.Get())
    pay->InitInfo(GameConst::DA_COST_KEY, [this] { OnDiamondSuccess(); });
}

void UIADUnlockDoor::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

void UIADUnlockDoor::OnAdSuccess() { Unlock(); }

void UIADUnlockDoor::OnDiamondSuccess() {
  // Unlock tests this too; the early test keeps the analysis event and Close to the first grant.
  if (granted) return;
  if (_analysis)
    _analysis->DiamondEvent(GameConst::DA_COST_KEY, _app ? _app->Diamond() : 0, 2, "Bug_Key");
  Close();
  Unlock();
}

void UIADUnlockDoor::Unlock() {
  if (granted) return;
  // Set before the option plays, so a callback arriving during the play changes nothing; it stays
  // set even when the option is gone.
  granted = true;
  EventButton* option = _eventButton.Get();
  if (!option) {
    engine::Log::Warn(UIName() + ": the event option is gone; nothing is unlocked");
    return;
  }
  // The option goes into the play with its sacrifice accepted and no item to give up, so these two
  // lines come first.
  option->sacrificedItem.Reset();
  option->sacrificeAccepted = true;
  option->DirectPerfromEffect(false);
}

}  // namespace game
