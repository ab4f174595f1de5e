// The options window of the title and of a run: volumes, haptics, leaving the run.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Label;
class Slider;
}  // namespace engine

namespace game {

class IAD;
class IApp;
class IExtraData;
class IUI;
class IVibration;

/// Opened without arguments by the title and the run director. While open it blocks item clicks
/// and marks the run settings' `showingOptions`. Done plays the panel's "Out" animation once;
/// when that animation has hidden the panel the window saves the settings and closes itself.
/// The leave button shows only inside a run. The delete-all button stays hidden: nothing in the
/// window shows it.
///
/// Leaving a run (QuitGame): a normal run goes to the main menu at once, with an interstitial
/// ad; an iron-man run saves and quits when a save is allowed now, else the window stays open.
/// Without a sound service (the title) the sliders change the volumes the settings file holds.
/// The haptics switch turns the settings record's vibration flag over and shows it; switched on,
/// it vibrates 30 ms.
class UIOption final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIOption.prefab";
  std::string UIName() const override { return "UIOption"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Done: once only, plays "Out" and clears the run settings' `showingOptions`; inside a run
  /// the run director's `viewingEvent` is cleared.
  void EndEvent();
  void DeleteAllSaveButton();
  /// Deletes every run slot whose file exists, then the default, progress and settings files.
  void ConfirmDeleteAllSaves();
  /// The leave button; see the class comment.
  void QuitGame();
  /// The leave of the run-end window: to the main menu in a normal run; in an iron-man run a
  /// save and quit when `overrideIronMan` or a save is allowed. After the iron-man run's final
  /// death nothing is saved (its slot is gone) and the game goes to the main menu. Closes nothing.
  void QuitGame(bool overrideIronMan);
  void OnHapticsClick();
  void OnChangeFSX(float value);
  void OnChangeMusic(float value);
  void EndVolumeChange();

  engine::Ref<engine::Slider> m_MusicSlider;
  engine::Ref<engine::Slider> m_SFXSlider;
  engine::Ref<engine::Animator> m_EventBoxAnimation;
  engine::Ref<engine::GameObject> m_ConfirmdeleteSaves;
  engine::Ref<engine::Button> m_FinishedButton;
  engine::Ref<engine::Button> m_DeleteAllSaves;
  engine::Ref<engine::Button> m_QuitButton;
  engine::Ref<engine::Button> m_Yesbutton;
  engine::Ref<engine::Button> m_FinishedButton2;
  engine::Ref<engine::Button> m_HapticsButton;
  engine::Ref<engine::Label> m_HapticsText;
  bool finished = false;
  float timePassed = 0;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoUpdate() override;
  void DoDestroy() override;

 private:
  // Leaves for the main menu through the app service.
  void ToMainMenu();
  // Labels the haptics button from the settings record's vibration flag.
  void ShowHaptics();

  IApp* _app = nullptr;
  IUI* _ui = nullptr;
  IAD* _ad = nullptr;
  IExtraData* _extraData = nullptr;
  IVibration* _vibration = nullptr;
  bool _closing = false;
};

}  // namespace game
