// A button whose reward comes after a rewarded ad, or at once while talent-given free uses last.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class IAD;
class IApp;
class ITalent;

/// A component on a button object of a scene or template (the run director's refresh button).
/// Its owner sets it up with InitInfo; each time the button is enabled it gets as many free
/// uses as the ItemToken talent gives (base 0). A press spends a free use and runs the reward at
/// once; with none left it asks the ad service for the rewarded ad of its placement (an ad
/// ticket, when the player holds one, stands in for the ad). While enabled it listens to
/// "ADEvent": GIVEN for its placement runs the reward (OnAdSuccess).
class AdButton : public engine::Component {
 public:
  /// Shown while the next press shows an ad.
  engine::Ref<engine::GameObject> ADContainer;
  /// Shown while the next press is free.
  engine::Ref<engine::GameObject> FreeContainer;
  engine::Ref<engine::Button> BtnAd;

  /// Sets the placement and the reward, and makes the button's presses OnYesClick only.
  void InitInfo(const std::string& adPlace, std::function<void()> onAdCallBackSuc);
  void OnYesClick();
  /// The watched ad's success for this button's placement: runs the reward.
  void OnAdSuccess();
  void RefreshContainer();
  void SetActive(bool active);

  const std::string& adPlace() const { return _adPlace; }
  int freeCountForRefresh() const { return _freeCountForRefresh; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _adPlace;
  std::function<void()> _OnAdCallBackSuc;
  IAD* _ad = nullptr;
  IApp* _app = nullptr;
  ITalent* _talent = nullptr;
  engine::EventSubscription _adEvents;
  int32_t _freeCountForRefresh = 0;
};

}  // namespace game
