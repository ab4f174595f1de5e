/*
 * Runs a prize wheel whose spins and doublings are both paid for through the ad service. A click
 * only requests an ad; the reward comes back over the event bus to OnADEvent, which either spins
 * or grants the last prize again. Spin picks the prize first and then turns the wheel to match, so
 * the animation never decides the outcome. _selectData carries the prize from the spin to the
 * later doubling, and _lastAngle carries the resting angle to the next spin.
 */
#include "windows/UIADWheel.h"

#include "app/ADEvent.h"
#include "app/IAD.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "app/PlayerNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "framework/XScaleButton.h"
#include "windows/UIWheelSlice.h"

namespace game {

PD_REGISTER_WINDOW(UIADWheel);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADWheel::PrefabPath};
constexpr const char* kSpinPlacement = "Wheel";
constexpr const char* kDoublePlacement = "Wheel_Double";
constexpr float kTurnSeconds = 5;
constexpr float kFullTurns = 1800;
constexpr float kOneTurn = 360;

void SetShown(XScaleButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

const UIADWheel::PrizeTable& UIADWheel::Prizes() {
  // Each range spans about 60 degrees, and together they run from -29.5 to 329.5 in slice order,
  // so reordering prizes means moving their angles too. The rates are upper bounds for Roll, not
  // percentages; they add up to 135.
  static const PrizeTable table{
      {"diamond_5", {5, 60, "diamond1", true, -29.5f, 29.5f}},
      {"prize_5", {5, 5, "prize3", false, 29.6f, 89.5f}},
      {"diamond_10", {10, 20, "diamond2", true, 89.6f, 149.5f}},
      {"prize_3", {3, 10, "prize2", false, 149.6f, 209.5f}},
      {"diamond_20", {20, 10, "diamond3", true, 209.6f, 269.5f}},
      {"prize_1", {1, 30, "prize1", false, 269.6f, 329.5f}},
  };
  return table;
}

// With draws 12, 3, 18, 7, 9 and 18 the result is index 2: the last 18 only ties. Starting from -1
// lets a first draw of 0 win. An empty table also gives 0, so a caller that indexes with the
// result needs at least one prize.
size_t UIADWheel::Roll(const PrizeTable& prizes, const Draw& draw) {
  size_t best = 0;
  float bestDraw = -1;
  for (size_t i = 0; i < prizes.size(); ++i) {
    const float d = draw(0, prizes[i].second.Rate);
    if (d > bestDraw) {
      bestDraw = d;
      best = i;
    }
  }
  return best;
}

// From 0 to 120 the turn is 1920. From 120 to 30 it is 30 + 1800 - 120 + 360 = 2070, five turns
// and 270 degrees, and 120 + 270 comes round to 30. The extra turn keeps the spin above five full
// turns when the new angle is smaller than a positive last one.
float UIADWheel::TurnAngle(float targetAngle, float lastAngle) {
  return targetAngle + kFullTurns - lastAngle + (lastAngle > 0 ? kOneTurn : 0);
}

void UIADWheel::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_prize, "_prize");
  in(_ad, "_ad");
}

void UIADWheel::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_BtnAd", m_BtnAd);
  b("m_BtnAdX2", m_BtnAdX2);
  b("m_BtnCancel", m_BtnCancel);
  b("m_WheelSlicesParent", m_WheelSlicesParent);
  b("m_WheelPointer", m_WheelPointer);
}

void UIADWheel::DoAwake() {
  CUIBehaviour::DoAwake();
  _map = &Prizes();
  std::shared_ptr<engine::SpriteAtlas> atlas = _app ? _app->WheelAtlas() : nullptr;
  if (!atlas) engine::Log::Warn(UIName() + ": no wheel atlas, so the slices show no icons");
  if (engine::Transform* wheel = m_WheelSlicesParent.Get()) {
    size_t i = 0;
    for (engine::Transform* child : wheel->children()) {
      auto* slice = child->gameObject()->GetComponent<UIWheelSlice>();
      // A child without a slice component uses up no prize, so decorations between slices don't
      // shift the order.
      if (!slice) continue;
      if (i >= _map->size()) break;
      const WheelData& prize = (*_map)[i++].second;
      slice->Show(atlas ? atlas->GetSprite(prize.IconName) : nullptr, prize.Amount);
    }
    if (i < _map->size())
      engine::Log::Warn(UIName() + ": the wheel has " + std::to_string(i) + " slices for " +
                        std::to_string(_map->size()) + " prizes");
  }
  if (XScaleButton* close = m_BtnCancel.Get()) close->OnClick().AddListener([this] { Close(); });
  if (XScaleButton* spin = m_BtnAd.Get()) spin->OnClick().AddListener([this] { OnSpinClick(); });
  if (XScaleButton* twice = m_BtnAdX2.Get())
    twice->OnClick().AddListener([this] { OnDoubleClick(); });
  ShowSpin(true);
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvents = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel, [this](const ADEvent& event) { OnADEvent(event); });
}

void UIADWheel::DoDestroy() {
  CUIBehaviour::DoDestroy();
  for (XScaleButton* button : {m_BtnAd.Get(), m_BtnAdX2.Get(), m_BtnCancel.Get()})
    if (button) button->OnClick().RemoveAllListeners();
  _adEvents.Unsubscribe();
  _turn.Kill();
}

void UIADWheel::OnSpinClick() {
  if (!_ad) {
    engine::Log::Warn(UIName() + ": no ad service, so the wheel can't be spun");
    return;
  }
  // The task's result is dropped because the outcome arrives as an ADEvent. The ticket is asked
  // for on each click, after the service check, so a missing service uses none.
  _ad->ShowRewardAd(kSpinPlacement, _app && _app->UseADTicket()).Forget();
}

void UIADWheel::OnDoubleClick() {
  if (!_ad) {
    engine::Log::Warn(UIName() + ": no ad service, so the prize can't be doubled");
    return;
  }
  _ad->ShowRewardAd(kDoublePlacement, _app && _app->UseADTicket()).Forget();
}

void UIADWheel::OnADEvent(const ADEvent& event) {
  if (event.Status != ADStatus::GIVEN) return;
  if (event.Data.PlaceId == kDoublePlacement) {
    Grant(2);
    ShowSpin(true);
  } else if (event.Data.PlaceId == kSpinPlacement) {
    Spin();
  }
}

void UIADWheel::Spin() {
  const size_t won =
      Roll(*_map, [](float min, float max) { return engine::Random::Range(min, max); });
  // The pointer stays valid after the spin because the table is a static that is never changed.
  _selectData = &(*_map)[won].second;
  const float target = engine::Random::Range(_selectData->MinAngle, _selectData->MaxAngle);
  const float turn = TurnAngle(target, _lastAngle);
  _lastAngle = target;
  engine::Transform* wheel = m_WheelSlicesParent.Get();
  if (!wheel) {
    engine::Log::Warn(UIName() + ": no wheel to turn; the prize is granted at once");
    Grant(1);
    ShowSpin(false);
    return;
  }
  // Turning about the backward axis is turning clockwise, which lowers the angle about z.
  if (XScaleButton* spin = m_BtnAd.Get()) spin->SetInteractable(false);
  // The turn is relative to where the wheel stands. A wheel starting at 0 rests at -120 after
  // target 120, and the next turn of 2070 leaves it at -30, full turns aside, so _lastAngle has to
  // match the wheel's real position.
  _turn = engine::TweenLocalRotate(wheel, wheel->localRotation() - turn, kTurnSeconds,
                                   engine::RotateMode::Full)
              .SetEase(engine::Ease::InOutCubic)
              .OnComplete([this] {
                // The button is hidden just below, but it must be pressable again when a doubling
                // brings it back.
                if (XScaleButton* spin = m_BtnAd.Get()) spin->SetInteractable(true);
                Grant(1);
                ShowSpin(false);
              });
}

void UIADWheel::Grant(int32_t multiple) {
  // A doubling event that arrives before any spin has no prize to repeat.
  if (!_selectData) return;
  const int32_t amount = multiple * _selectData->Amount;
  if (_selectData->IsDiamond) {
    if (_app) _app->AddDiamond(amount);
    PlayerNotices::ShowTip(PlayerNotices::kTipDiamonds, PlayerNotices::Amount(amount));
    return;
  }
  // The tip appears only when the prize service accepts the tokens.
  if (!_prize || !_prize->TryGainDuplicatePrize(amount, true)) return;
  PlayerNotices::ShowTip(PlayerNotices::kTipPrizeTokens, PlayerNotices::Amount(amount));
}

void UIADWheel::ShowSpin(bool spin) {
  SetShown(m_BtnAd.Get(), spin);
  SetShown(m_BtnAdX2.Get(), !spin);
}

}  // namespace game
