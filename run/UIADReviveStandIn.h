// A stand-in of the revive window: it offers the revive of its form and answers the run director.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class VariableBinder;

/// Opened by the run director's death check with one integer: 1 for the free revive, 0 for the
/// revive by rewarded ad or diamonds; an open message without that integer is ignored, and a
/// window without a form offers neither revive (only the decline). It answers once, through
/// GameManager::ReviveEnd, and then closes. While it is open its template's full-screen layer,
/// sorted in front of the game scene's canvases, takes every tap aimed at the items, the map and
/// the buttons under it, and items can't be dragged or clicked. The rewarded ad and the diamond
/// payment are not available yet: its paid button logs so, and PaidReviveGranted is where their
/// success is to land. A window closed without an answer is taken by the run director as a decline.
/// TODO(reward-ad windows): the window class UIADRevive replaces this stand-in.
class UIADReviveStandIn final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADRevive.prefab";
  std::string UIName() const override { return "UIADRevive"; }

  UIADReviveStandIn();
  void Bind(VariableBinder& b) override;

  /// The free revive; refused (logged) in the paid form and without a form.
  void FreeRevive();
  /// The paid revive, once an ad was watched or diamonds were paid; refused (logged) in the free
  /// form and without a form.
  void PaidReviveGranted();
  /// No revive: the run ends.
  void Decline();

  /// The form it was opened with: true for the free revive.
  bool freeForm = false;
  /// Whether it has answered.
  bool answered = false;

  /// The free part and the paid part; the one of the form shows.
  engine::Ref<engine::GameObject> m_FreeRevive;
  engine::Ref<engine::GameObject> m_ADRevive;
  engine::Ref<engine::Button> m_BtnFree;
  /// The rewarded-ad-or-diamonds button of the paid part.
  engine::Ref<engine::Button> m_BtnDA;
  engine::Ref<engine::Button> m_BtnClose;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;

 private:
  // Whether an open message named the form.
  bool formShown_ = false;
  void ShowForm(bool free);
  void Answer(bool freeRevive, bool revive);
};

}  // namespace game
