/*
 * Shows one talent's price and description and carries out its purchase with diamonds. OnCreate
 * fetches the services and wires the two buttons; SetInfo then keeps the talent and the callback
 * that a later OnClaim works with. The claim checks status and balance again, as both may have
 * changed since the panel was filled. Services may be null, and the panel then shows the talent as
 * neither affordable nor claimable.
 */
#include "windows/PanelTalentInfo.h"

#include <string>
#include <utility>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/ITalent.h"
#include "app/NotAvailable.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/CUIBehaviour.h"
#include "framework/IUI.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/LanguageManager.h"

namespace game {

PD_REGISTER_COMPONENT(PanelTalentInfo) {}

namespace {
constexpr float kOpenSeconds = 0.2f;
// Analytics diamond event type of a spending.
constexpr int kSpending = 2;
}  // namespace

void PanelTalentInfo::OnCreate() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) {
    _app = core->Get<IApp>();
    _analysis = core->Get<IAnalysis>();
    _talent = core->Get<ITalent>();
    _ui = core->Get<IUI>();
  }
  if (engine::Button* mask = maskButton.Get()) mask->onClick.AddListener([this] { ClosePanel(); });
  if (engine::Button* claim = _btnCliam.Get()) claim->onClick.AddListener([this] { OnClaim(); });
}

void PanelTalentInfo::SetInfo(const cfg::Game::DRTalent& talent, std::shared_ptr<engine::Sprite>,
                              Action action) {
  // Shown first: a panel that starts inactive is only created (and given its services) now.
  gameObject()->SetActive(true);
  _drTalent = talent;
  // Kept until the next SetInfo; it runs after a successful claim and not when the panel is just
  // closed.
  _action = std::move(action);
  if (engine::Label* text = _txtDec.Get())
    text->text = LanguageManager::TextOf(talent.Description());
  if (engine::Label* price = _txtPrice.Get()) {
    price->text = std::to_string(talent.Diamond());
    // A balance equal to the price is enough, as in OnClaim: 100 diamonds for a price of 100 shows
    // white.
    const bool affordable = _app && _app->Diamond() >= talent.Diamond();
    price->color = affordable ? engine::Color::White() : engine::Color{1, 0, 0, 1};
  }
  const bool claimable = _talent && _talent->CheckTalent(talent.Id()) == TalentStatus::Unlocked;
  if (engine::Button* claim = _btnCliam.Get()) claim->gameObject()->SetActive(claimable);
  // An earlier opening may still be running; left alive, it would go on writing the scale next to
  // the new one.
  _tween.Kill();
  // Z stays at 1, so the panel grows in its plane only. OutBack overshoots full size a little
  // before it settles.
  transform()->SetLocalScale({0, 0, 1});
  _tween = engine::TweenScale(transform(), 1.0f, kOpenSeconds).SetEase(engine::Ease::OutBack);
}

void PanelTalentInfo::OnClaim() {
  if (!_drTalent) return;
  // A copy, so that the steps below keep working on the same talent even if the callback fills the
  // panel anew.
  const cfg::Game::DRTalent talent = *_drTalent;
  if (!_talent || _talent->CheckTalent(talent.Id()) != TalentStatus::Unlocked) {
    engine::Log::Warn("PanelTalentInfo: talent " + std::to_string(talent.Id()) +
                      " can't be claimed now; nothing is taken");
    return;
  }
  // Read before the price is taken, since the report wants the balance before the spending.
  const int diamonds = _app ? _app->Diamond() : 0;
  if (!_app || diamonds < talent.Diamond()) {
    OpenShop();
    return;
  }
  if (_analysis) _analysis->DiamondEvent(talent.Diamond(), diamonds, kSpending, kSpendText);
  // The price leaves before the talent is collected, so a refusal below has to return exactly this
  // amount.
  _app->AddDiamond(-talent.Diamond());
  if (!_talent->CollectTalent(talent.Id())) {
    // Refused after all: the price goes back, so nothing is paid for nothing.
    engine::Log::Error("PanelTalentInfo: talent " + std::to_string(talent.Id()) +
                       " was refused; its price is given back");
    _app->AddDiamond(talent.Diamond());
    return;
  }
  // Runs while the panel is still active; the panel hides only once the callback has returned.
  if (_action) _action(talent);
  ClosePanel();
}

void PanelTalentInfo::OpenShop() {
  // Asks the registry for the window class first, so that a build without the shop logs a notice
  // instead of opening a window that has no class.
  if (!_ui || !WindowClassRegistry::Create(kShopWindow)) {
    LogNotAvailable("the shop");
    return;
  }
  engine::UIOpenParams params;
  params.name = std::string("Prefabs/UI/") + kShopWindow + ".prefab";
  _ui->OpenWindow(std::move(params), {});
}

void PanelTalentInfo::ClosePanel() {
  // Stopping halfway leaves a partial scale, which does no harm because SetInfo starts again from
  // zero.
  _tween.Kill();
  gameObject()->SetActive(false);
}

void PanelTalentInfo::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "redSprite", redSprite);
  engine::Field(v, "greenSprite", greenSprite);
  engine::Field(v, "ArrowUp", ArrowUp);
  engine::Field(v, "ArrowDown", ArrowDown);
  engine::Field(v, "maskButton", maskButton);
  engine::Field(v, "_btnCliam", _btnCliam);
  engine::Field(v, "_txtDec", _txtDec);
  engine::Field(v, "_txtProperties", _txtProperties);
  engine::Field(v, "_txtPrice", _txtPrice);
}

}  // namespace game
