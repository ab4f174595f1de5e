// The diamond-payment button of a reward window: pays its price in diamonds and runs the reward.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class IAnalysis;
class IApp;

/// A component on a button object of a window template. Its window sets it up with InitInfo;
/// a press with at least the price in diamonds takes the price (IApp::AddDiamond with minus
/// the price) and runs the reward; with fewer it opens the diamond-shortage window
/// "UIDiamondContext" and nothing else happens. It reports no analytics itself: the reward
/// does, where its window asks for it.
class UseDiamondButton : public engine::Component {
 public:
  engine::Ref<engine::Button> BtnDA;
  /// Shows the price.
  engine::Ref<engine::Label> _TextAmount;

  /// Stores the price and the reward, shows the price and makes the button's presses
  /// OnYesClick only. `msg` is not used.
  void InitInfo(int32_t price, std::function<void()> onDACallBackSuc, const std::string& msg = "");
  void OnYesClick();
  void SetActive(bool active);

  int32_t price() const { return _price; }

  void Describe(engine::FieldVisitor& v) override;

 private:
  std::function<void()> _OnDACallBackSuc;
  int32_t _price = 0;
  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
};

}  // namespace game
