// The main-menu window: the panel of the title screen from which a new run starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Label;
class ParticleSystem;
}  // namespace engine

namespace game {

class CostumeSelector;
class GameEntity;
class GroupTote1PrizeLock;
class IAnalysis;
class IApp;
class IDaily;
class IPrize;
class IUI;
class RunType;
class UseDiamondButton;

/// Opened by the title (MenuManager) with no arguments or with two boxed 32-bit integers, the
/// character and the costume to preselect (0 and 0 without them). It shows the costume locks
/// (the diamond costume, the daily costume, the prize-token character with its token count),
/// the run-variant button once a run has been completed and, the first time that is so, a hand
/// over it (remembered under "TUTORIAL_SHOW" in the default save file).
///
/// The message "Close" (sent by the app service when a run starts) closes the window without
/// fading the title back in; every other way it goes fades the title in again.
///
/// The character and costume selector (m_CostumeSelector) is set up with the open arguments at
/// the first frame and on every open message; its character changes decide whether the start
/// button may be pressed. The start button starts the run through the selector; a template
/// without one starts at once with the standard variant and the open arguments. The run-variant
/// button opens UIRunTypeMaster.
/// Tapping the prize-token character's lock trades 30 tokens for it (the start button may then be
/// pressed for it, and the confetti plays); too few tokens change nothing. The daily costume's
/// lock stays until the daily sign-in's day-7 reward.
/// Tapping the diamond costume's lock shows or hides its payment button, which unlocks the
/// costume for 100 diamonds (kept by the entity store's game record); once it is unlocked the
/// lock and the button go.
class UIMainMenu final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIMainMenu.prefab";
  std::string UIName() const override { return "UIMainMenu"; }
  /// The key of the hand over the run-variant button, in the default save file.
  static constexpr const char* kTutorialShowKey = "TUTORIAL_SHOW";

  UIMainMenu();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  void RunTypeOnClick();
  void RunTypeOffClick();
  void OnClickGroupLock1();
  /// The payment button's reward, after it took the 100 diamonds.
  void OnDAUnlockSuc();
  void OnClickGroupDaily();
  void OnClickTote1Lock();
  /// Listener of the selector's character change: 0 and 2 may start; 1 only once its prize
  /// lock is open; other numbers change nothing.
  void OnChangeCharacter(int32_t characterIndex);
  /// The start button: see the class comment.
  void OnStartClick();

  int32_t character = 0;
  int32_t skin = 0;

  engine::Ref<CostumeSelector> m_CostumeSelector;
  engine::Ref<engine::Button> m_RunTypeOn;
  engine::Ref<engine::GameObject> m_RunTypeOff;
  engine::Ref<engine::GameObject> m_Mask;
  engine::Ref<UseDiamondButton> m_BtnDAUnlock;
  engine::Ref<engine::Label> m_TxtAmount;
  engine::Ref<engine::GameObject> m_GroupLock;
  engine::Ref<engine::GameObject> m_GroupLockDaily;
  engine::Ref<engine::GameObject> m_DailyUnlock;
  engine::Ref<GroupTote1PrizeLock> m_GroupTote1PrizeLock;
  engine::Ref<engine::Button> m_StartButton;
  engine::Ref<engine::Button> m_CloseButton;
  engine::Ref<engine::ParticleSystem> m_ConfettiBlastRainbow;
  engine::Ref<engine::GameObject> m_TutorialHand;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;
  void OnMessage(const std::string& name, const engine::MessageArgs& args) override;

 private:
  void RefreshLocks();
  /// Starts the confetti routine, in place of one still running.
  void PlayEffect();
  /// Shows and plays the confetti for its duration, then hides it.
  engine::Routine PlayerEffect();

  IApp* _app = nullptr;
  IUI* _ui = nullptr;
  IDaily* _daily = nullptr;
  IPrize* _prize = nullptr;
  IAnalysis* _analysis = nullptr;
  // The publisher's record in the entity store (id 1), fetched at creation.
  std::shared_ptr<GameEntity> _gameEntity;
  std::shared_ptr<RunType> _standardRun;
  bool _noFade = false;
  engine::RoutineHandle _playEffectCoroutine;
};

}  // namespace game
