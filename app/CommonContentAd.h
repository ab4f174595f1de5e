// The ad part of a reward-ad popup: its watch-ad button and its No button.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Button;
}

namespace game {

class IAD;
class IApp;
class IUI;

/// A component on a reward-ad popup's template. The window sets it up with InitInfo (its
/// window name, the ad placement and the reward) and, where it has one, SetOnNo. The watch-ad
/// button asks the ad service for the rewarded ad of the placement (an ad ticket, when held,
/// stands in for it); while enabled it listens to "ADEvent", and GIVEN for its placement closes
/// the window, then runs the reward. The No button closes the window, then runs the decline.
/// Either answer is given once: a second GIVEN, or a No after the reward, is ignored, so a
/// window that is closing grants nothing twice.
class CommonContentAd : public engine::Component {
 public:
  engine::Ref<engine::Button> BtnAd;
  engine::Ref<engine::Button> BtnNo;

  void InitInfo(const std::string& uiName, const std::string& adPlace,
                std::function<void()> onAdCallBackSuc);
  void SetOnNo(std::function<void()> onNoAd);
  void OnYesClick();
  void OnNoClick();

  const std::string& adPlace() const { return _adPlace; }
  const std::string& uiName() const { return _uiName; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAdGiven();
  void CloseWindow();

  std::string _adPlace;
  std::string _uiName;
  std::function<void()> _OnAdCallBackSuc;
  std::function<void()> _OnNoClick;
  IAD* _ad = nullptr;
  IUI* _ui = nullptr;
  IApp* _app = nullptr;
  engine::EventSubscription _adEvents;
  bool _answered = false;
};

}  // namespace game
