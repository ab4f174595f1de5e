/*
 * Carries an event option from the press that opens the window to the payout that closes it.
 * OpenFor sends the option in the open message, the handler set up by the constructor stores it
 * and notes whether gold was held, and Grant chooses the payout from those two values. The message
 * therefore has to arrive before Grant: with no option stored, an unlock grant just closes the
 * window.
 */
#include "dungeon/EventGrantStandIn.h"

#include <any>
#include <memory>

#include "app/NotAvailable.h"
#include "dungeon/EventButton.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKit.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "presentation/LanguageManager.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kAddCoinTemplate{engine::ContentKind::WindowTemplate,
                                           EventGrantStandIn::kAddCoinPath};
const engine::ContentName kUnlockDoorTemplate{engine::ContentKind::WindowTemplate,
                                              EventGrantStandIn::kUnlockDoorPath};

// The add-coin ad gives this much gold.
constexpr int kGrantedGold = 20;
}  // namespace

// The handler is registered during construction, so it is in place before OpenFor hands the window
// to OpenUI.
EventGrantStandIn::EventGrantStandIn(Kind k) : kind(k) {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing. The type must
    // match exactly, which is why OpenFor packs a plain `EventButton*`.
    EventButton* const* given = args.empty() ? nullptr : std::any_cast<EventButton*>(&args[0]);
    if (!given || !*given) {
      engine::Log::Warn(UIName() + ": opened without its event option; it grants nothing");
      return;
    }
    option = *given;
    if (GameManager* gm = GameManager::Instance.Get()) heldGold = gm->GetCurrentGold() > 0;
  });
}

std::string EventGrantStandIn::UIName() const {
  return kind == Kind::AddCoin ? "UIADAddCoin" : "UIADUnlockDoor";
}

void EventGrantStandIn::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_BtnGrant", m_BtnGrant);
  b("m_BtnClose", m_BtnClose);
}

void EventGrantStandIn::DoAwake() {
  CUIBehaviour::DoAwake();
  if (engine::Button* b = m_BtnGrant.Get())
    b->onClick.AddListener([this] { LogNotAvailable("the rewarded ad of " + UIName()); });
  if (engine::Button* b = m_BtnClose.Get()) b->onClick.AddListener([this] { Close(); });
}

bool EventGrantStandIn::OpenFor(Kind kind, EventButton* option) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("EventButton: no window manager runs; the event's ad window is not shown");
    return false;
  }
  auto window = std::make_unique<EventGrantStandIn>(kind);
  // Read before the call, since `window` may already be moved from when the other arguments are
  // evaluated.
  const std::string name = window->UIName();
  return ui->OpenUI(name, std::move(window), {std::any(option)}) != 0;
}

void EventGrantStandIn::Grant() {
  if (granted) return;
  // Set before the payout, so a second call made while the option plays pays nothing.
  granted = true;
  EventButton* target = option.Get();
  GameManager* gm = GameManager::Instance.Get();
  if (kind == Kind::UnlockDoor) {
    if (target) {
      // No item is given up for this grant: the sacrifice counts as accepted with an empty item,
      // and then the option plays.
      target->sacrificedItem.Reset();
      target->sacrificeAccepted = true;
      target->DirectPerfromEffect(false);
    }
  } else if (gm && heldGold) {
    gm->ChangeGold(kGrantedGold);
    LogNotAvailable("the gold toast");
  } else if (GridSquare* cell = gm ? gm->HasSpacePackGrid() : nullptr) {
    gm->AddGoldToPack(kGrantedGold, cell);
    LogNotAvailable("the gold toast");
  } else if (target) {
    target->DirectPerfromEffect(false);
    if (gm) gm->CreatePopUp("get rewarded");
  }
  Close();
}

}  // namespace game
