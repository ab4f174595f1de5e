// The revive window: the free revive, or a paid one for a rewarded ad or 30 diamonds.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class CommonContentAd;
class IAnalysis;
class IApp;
class UseDiamondButton;
class VariableBinder;

/// Opened by the run director's death check with one integer: 1 for the free revive (its part
/// `m_FreeRevive` shows), 0 for the paid one (`m_ADRevive`: the rewarded ad "Resurgence" or 30
/// diamonds); the open is reported to analytics as a revive offer. An open message without that
/// integer is ignored, and a window without a form offers neither revive (only the decline).
/// It answers the run director once, through GameManager::ReviveEnd: free (true, false), paid
/// (false, true), No (false, false). While it is open its template's full-screen layer takes
/// every tap aimed at the game under it and items can't be dragged or clicked. A window closed
/// without an answer is taken by the run director as a decline.
class UIADRevive final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADRevive.prefab";
  static constexpr const char* kPlacement = "Resurgence";
  std::string UIName() const override { return "UIADRevive"; }

  UIADRevive();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// The free revive; refused (logged) in the paid form and without a form.
  void OnFreeClick();
  /// The watched ad's reward; refused (logged) in the free form and without a form.
  void OnAdSuccess();
  /// The diamonds paid: reported, then the window closes and the player revives.
  void OnDiamondSuccess();
  /// No revive: the run ends.
  void OnNoClick();

  /// The form it was opened with: true for the free revive.
  bool freeForm = false;
  /// Whether it has answered.
  bool answered = false;

  engine::Ref<CommonContentAd> m_Content;
  /// Its own text is the format of the number of paid revives left ("{0}").
  engine::Ref<engine::Label> m_TxtTimes;
  engine::Ref<UseDiamondButton> m_BtnDA;
  engine::Ref<engine::GameObject> m_ADRevive;
  engine::Ref<engine::GameObject> m_FreeRevive;
  engine::Ref<engine::Button> m_BtnFree;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  void OnOpen(int form);
  bool PaidOffered();
  void Answer(bool freeRevive, bool revive);

  IAnalysis* _analysis = nullptr;
  IApp* _app = nullptr;
  // Whether an open message named the form.
  bool formShown_ = false;
};

}  // namespace game
