/*
 * Ties three balances to their texts and three buttons to their shops. Clicks are hooked once, at
 * creation, while the texts follow the bus only between OnEnable and OnDisable, which take and
 * drop the subscriptions. Each enable also reads the balances from the services, so the bar
 * catches up on changes sent while it was disabled.
 */
#include "app/GameCurrencys.h"

#include <any>
#include <string>

#include "app/EventDiamond.h"
#include "app/EventPrize.h"
#include "app/EventTick.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"

namespace game {

PD_REGISTER_COMPONENT(GameCurrencys) {}

namespace {
// The shops' templates ship with the shops.
constexpr const char* kDiamondShop = "Prefabs/UI/UIShop.prefab";
constexpr const char* kTicketShop = "Prefabs/UI/UITick.prefab";
constexpr const char* kPrizeShop = "Prefabs/UI/UIPrizeShop.prefab";

// The window manager is looked up at each click, not kept, so a click without a core or manager
// only logs a warning.
void OpenShop(const char* name, engine::MessageArgs args) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn(std::string("GameCurrencys: no window manager; ") + name + " can't open");
    return;
  }
  engine::UIOpenParams params;
  params.name = name;
  ui->OpenWindow(std::move(params), std::move(args));
}

// An unset label is skipped, so a template may leave out a text.
void Show(const engine::Ref<engine::Label>& label, int value) {
  if (engine::Label* l = label.Get()) l->text = std::to_string(value);
}
}  // namespace

void GameCurrencys::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "HidePrize", HidePrize);
  engine::Field(v, "_txtDiamondAmount", _txtDiamondAmount);
  engine::Field(v, "_txtVoucherAmount", _txtVoucherAmount);
  engine::Field(v, "_txtPrizeAmount", _txtPrizeAmount);
  engine::Field(v, "_Diamond", _Diamond);
  engine::Field(v, "_Voucher", _Voucher);
  engine::Field(v, "_Prize", _Prize);
}

void GameCurrencys::OnCreate() {
  if (engine::Button* b = _Diamond.Get())
    b->onClick.AddListener([] { OpenShop(kDiamondShop, {}); });
  if (engine::Button* b = _Voucher.Get()) b->onClick.AddListener([] { OpenShop(kTicketShop, {}); });
  if (engine::Button* b = _Prize.Get()) {
    // The argument travels as a std::any holding a bool, so the receiver has to cast it to exactly
    // bool.
    b->onClick.AddListener([] { OpenShop(kPrizeShop, {std::any(true)}); });
    // Read only here: changing HidePrize after creation neither hides nor shows the button.
    if (HidePrize) b->gameObject()->SetActive(false);
  }
}

void GameCurrencys::OnEnable() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (!core) return;
  engine::EventBus& bus = core->Events();
  // The handlers capture this, so the subscriptions must not outlive the component's enabled time.
  // Each event carries the whole balance, not a change: a _diamond of 120 shows "120".
  _diamondEvents = bus.Subscribe<EventDiamond>(
      engine::EventBus::kDefaultChannel,
      [this](const EventDiamond& e) { Show(_txtDiamondAmount, e._diamond); });
  _tickEvents =
      bus.Subscribe<EventTick>(engine::EventBus::kDefaultChannel,
                               [this](const EventTick& e) { Show(_txtVoucherAmount, e._tick); });
  _prizeEvents =
      bus.Subscribe<EventPrize>(engine::EventBus::kDefaultChannel,
                                [this](const EventPrize& e) { Show(_txtPrizeAmount, e._prize); });
  // A missing service leaves its texts as they were until the first event arrives.
  if (IApp* app = core->Get<IApp>()) {
    Show(_txtDiamondAmount, app->Diamond());
    Show(_txtVoucherAmount, app->ADTicket());
  }
  if (IPrize* prize = core->Get<IPrize>()) Show(_txtPrizeAmount, prize->GetPrizeAmount());
}

void GameCurrencys::OnDisable() {
  _diamondEvents.Unsubscribe();
  _tickEvents.Unsubscribe();
  _prizeEvents.Unsubscribe();
}

}  // namespace game
