/*
 * Sells a reward for diamonds. InitInfo stores the price and the reward, fetches the services and
 * hooks the press to OnYesClick, which either charges and runs the reward or opens the shortage
 * window. Until InitInfo has found the app service, a press only logs a warning.
 */
#include "app/UseDiamondButton.h"

#include <utility>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"

namespace game {

PD_REGISTER_COMPONENT(UseDiamondButton) {}

namespace {
// The diamond shop's shortage dialog (its template ships with the shops).
constexpr const char* kShortageWindow = "Prefabs/UI/UIDiamondContext.prefab";
}  // namespace

void UseDiamondButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "BtnDA", BtnDA);
  engine::Field(v, "_TextAmount", _TextAmount);
}

void UseDiamondButton::InitInfo(int32_t price, std::function<void()> onDACallBackSuc,
                                const std::string&) {
  _price = price;
  _OnDACallBackSuc = std::move(onDACallBackSuc);
  if (engine::Label* amount = _TextAmount.Get()) amount->text = std::to_string(price);
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _app = core ? core->Get<IApp>() : nullptr;
  _analysis = core ? core->Get<IAnalysis>() : nullptr;
  if (engine::Button* button = BtnDA.Get()) {
    // Without the removal, a second InitInfo would leave two listeners, and one press would pay
    // twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnYesClick(); });
  }
}

void UseDiamondButton::OnYesClick() {
  if (!_app) {
    engine::Log::Warn("UseDiamondButton: no app service; nothing is paid");
    return;
  }
  // Holding exactly the price is enough: 100 diamonds at a price of 100 leave 0. The price is
  // taken before the reward runs, so the reward already sees the lower balance.
  if (_app->Diamond() >= _price) {
    _app->AddDiamond(-_price);
    engine::Log::Info("购买：" + std::to_string(_price));
    if (_OnDACallBackSuc) _OnDACallBackSuc();
    return;
  }
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("UseDiamondButton: no window manager; the diamond shop can't open");
    return;
  }
  engine::UIOpenParams params;
  params.name = kShortageWindow;
  ui->OpenWindow(std::move(params), {});
}

void UseDiamondButton::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace game
