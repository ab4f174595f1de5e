// The reward wheel: six prizes of diamonds or prize tokens, one spin per rewarded ad, and a
// second ad to double the prize won.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"
#include "engine/tween/Tween.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Injector;
class Transform;
}  // namespace engine

namespace game {

class IAD;
class IApp;
class IPrize;
class XScaleButton;
struct ADEvent;

/// Opened from the title screen's wheel button; it doesn't block item clicks. Ready (spin shown)
/// -> spinning -> won (double shown) -> doubled (spin shown again) or closed. A spin asks for the
/// rewarded ad "Wheel", the double for "Wheel_Double" (an ad ticket, when held, stands in for
/// either); the outcome comes as the bus event "ADEvent" GIVEN for that placement. The wheel's
/// turn is a 5 s tween of the wheel's transform, so it dies with the window and a closed window
/// grants nothing more. The spin button can't be pressed while the wheel turns.
class UIADWheel final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADWheel.prefab";
  std::string UIName() const override { return "UIADWheel"; }

  /// One prize of the wheel.
  struct WheelData {
    int32_t Amount = 0;
    /// The largest of a draw from 0 to each prize's rate wins.
    float Rate = 0;
    /// The sprite's name in the wheel atlas.
    std::string IconName;
    /// Diamonds, else prize tokens.
    bool IsDiamond = false;
    /// The wheel angles, in degrees, that put this prize under the pointer.
    float MinAngle = 0;
    float MaxAngle = 0;
  };
  /// The prizes by name, in slice order.
  using PrizeTable = std::vector<std::pair<std::string, WheelData>>;
  static const PrizeTable& Prizes();

  /// A uniform draw from min to max, both ends included.
  using Draw = std::function<float(float min, float max)>;
  /// The winning prize's index: each prize in order draws from 0 to its rate, and only a
  /// strictly larger draw replaces the best so far.
  static size_t Roll(const PrizeTable& prizes, const Draw& draw);
  /// The turn, in degrees, from the last spin's angle to the new one: five full turns and the
  /// difference, plus one more turn after a first spin.
  static float TurnAngle(float targetAngle, float lastAngle);

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// The outcome of an ad: GIVEN for "Wheel" spins, for "Wheel_Double" grants the last prize
  /// again, twice over.
  void OnADEvent(const ADEvent& event);
  /// Rolls a prize and turns the wheel to it; at the end of the turn the prize is granted once
  /// and the double button replaces the spin button.
  void Spin();

  bool spinning() const { return _turn.IsActive(); }
  float lastAngle() const { return _lastAngle; }
  /// The prize of the last spin, or null before one.
  const WheelData* selectData() const { return _selectData; }

  engine::Ref<XScaleButton> m_BtnAd;
  engine::Ref<XScaleButton> m_BtnAdX2;
  engine::Ref<XScaleButton> m_BtnCancel;
  /// The wheel that turns; its UIWheelSlice children in prize order.
  engine::Ref<engine::Transform> m_WheelSlicesParent;
  engine::Ref<engine::Transform> m_WheelPointer;

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  void OnSpinClick();
  void OnDoubleClick();
  void Grant(int32_t multiple);
  void ShowSpin(bool spin);

  IApp* _app = nullptr;
  IPrize* _prize = nullptr;
  IAD* _ad = nullptr;
  const PrizeTable* _map = nullptr;
  const WheelData* _selectData = nullptr;
  float _lastAngle = 0;
  engine::Tween _turn;
  engine::EventSubscription _adEvents;
};

}  // namespace game
