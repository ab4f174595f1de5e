// The run-end window: the run's time, floor and diamond reward, doubled for a rewarded ad.
#pragma once

#include <cstdint>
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
class IPrize;
class IQuest;
class ITalent;
class VariableBinder;

/// Opened with one integer `id`: 0 after a death (run director), 1 when a room event ends the run,
/// 2 at the final treasure. Its open books the run's play time (a won run's time is offered to
/// the run variant's best), counts a completed level for the quests, reports the run's end,
/// shows the fail or the success title, the play time, the floor, the prize tokens waiting and
/// the reward: 2 diamonds for each floor passed (a death doesn't count its own floor), raised by
/// the Diamond talent. The play time then starts afresh.
///
/// The rewarded ad "Double_Reward" pays twice the reward, No pays it once (both pay the run's
/// prize tokens with the same factor and close the window); the main-menu button closes and
/// returns to the main menu without a reward. A won run's window returns to the menu when it is
/// destroyed as well, once in all: a return already under way (its main-menu button, or the run
/// left by the run director, CloseForLeaving) is not made again. Blocks item clicks while open.
class UIADGameEnd final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADGameEnd.prefab";
  static constexpr const char* kPlacement = "Double_Reward";
  std::string UIName() const override { return "UIADGameEnd"; }

  UIADGameEnd();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Pays `multi` times the reward (the ad's 2, No's 1), once.
  void Grant(int multi);
  void OnMainMenuClick();
  /// Closes the window without a return of its own: the run director leaves the run itself.
  void CloseForLeaving();

  int id() const { return _id; }
  int32_t rewardDiamond = 0;

  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<engine::Label> m_TxtDuration;
  engine::Ref<engine::Label> m_TxtDA;
  engine::Ref<engine::Label> m_TxtFloor;
  engine::Ref<engine::GameObject> m_TitleFail;
  engine::Ref<engine::GameObject> m_TitleSuc;
  engine::Ref<engine::Label> m_TxtPrize;
  engine::Ref<engine::Button> m_BtnMainMenu;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  void OnOpen(const engine::MessageArgs& args);
  void ReturnToMenu();

  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  ITalent* _talent = nullptr;
  IPrize* _prize = nullptr;
  IQuest* _quest = nullptr;
  int _id = 0;
  bool _granted = false;
  bool _returned = false;
};

}  // namespace game
