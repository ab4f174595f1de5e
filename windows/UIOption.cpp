/*
 * Drives the settings box: volumes, haptics, deleting all saves and quitting a run. DoAwake puts
 * the current values into the controls, and later changes apply at once. Finishing takes two
 * stages: EndEvent starts the out animation, and DoUpdate saves the settings and closes the window
 * once the animated panel is inactive. From DoAwake to DoDestroy the window holds a block on
 * GameManager under its own name. Quitting takes a separate path that depends on the iron-man
 * flag.
 */
#include "windows/UIOption.h"

#include "app/IAD.h"
#include "app/IApp.h"
#include "app/NotAvailable.h"
#include "app/ProcedureConst.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteMask.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/IExtraData.h"
#include "framework/IUI.h"
#include "framework/IVibration.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/SoundManager.h"
#include "progression/MenuManager.h"
#include "progression/OptionsSaveManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

PD_REGISTER_WINDOW(UIOption);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIOption::PrefabPath};
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};
const engine::ContentName kVolumeSet{engine::ContentKind::Sound, "volumeSet"};
constexpr const char* kReturnAd = "InstAdSettingReturn";
constexpr const char* kSpriteMaskTag = "PopUpSpriteMask";
// The files besides the run slots that "delete all saves" removes: the default file, the
// cross-run progress file and the settings file.
constexpr const char* kOtherSaveFiles[] = {engine::kDefaultSaveFile, "kvbMeta.sav",
                                           "kvbSettings.sav"};

void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void Listen(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void Unlisten(const engine::Ref<engine::Button>& button) {
  // Takes off every listener of the button, not just those this window added.
  if (button) button->onClick.RemoveAllListeners();
}
}  // namespace

void UIOption::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_ui, "_ui");
  in(_ad, "_ad");
  in(_extraData, "_extraData");
  in(_vibration, "_vibration");
}

void UIOption::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_MusicSlider", m_MusicSlider);
  b("m_SFXSlider", m_SFXSlider);
  b("m_EventBoxAnimation", m_EventBoxAnimation);
  b("m_ConfirmdeleteSaves", m_ConfirmdeleteSaves);
  b("m_FinishedButton", m_FinishedButton);
  b("m_DeleteAllSaves", m_DeleteAllSaves);
  b("m_QuitButton", m_QuitButton);
  b("m_Yesbutton", m_Yesbutton);
  b("m_FinishedButton2", m_FinishedButton2);
  b("m_HapticsButton", m_HapticsButton);
  b("m_HapticsText", m_HapticsText);
}

void UIOption::DoAwake() {
  CUIBehaviour::DoAwake();
  GameManager::SetBlockTrue(UIName());
  Listen(m_DeleteAllSaves, [this] { DeleteAllSaveButton(); });
  Listen(m_FinishedButton, [this] { EndEvent(); });
  Listen(m_QuitButton, [this] { QuitGame(); });
  // This button toggles the confirmation just as m_DeleteAllSaves does, so it closes an open one;
  // the files are deleted only through m_FinishedButton2.
  Listen(m_Yesbutton, [this] { DeleteAllSaveButton(); });
  Listen(m_FinishedButton2, [this] { ConfirmDeleteAllSaves(); });
  Listen(m_HapticsButton, [this] { OnHapticsClick(); });
  ShowHaptics();
  // The sliders take the volumes before they are listened to, so setting them changes nothing.
  // Without a sound service (the title) they show the volumes the settings file holds.
  const SoundManager* sound = SoundManager::main();
  if (m_SFXSlider)
    m_SFXSlider->SetValue(sound ? sound->sfxVolume : OptionsSaveManager::HeldSfxVolume());
  if (m_MusicSlider)
    m_MusicSlider->SetValue(sound ? sound->musicVolume : OptionsSaveManager::HeldMusicVolume());
  if (m_SFXSlider) m_SFXSlider->onValueChanged.AddListener([this](float v) { OnChangeFSX(v); });
  if (m_MusicSlider)
    m_MusicSlider->onValueChanged.AddListener([this](float v) { OnChangeMusic(v); });
}

void UIOption::DoStart() {
  if (Singleton* settings = Singleton::Instance()) settings->showingOptions = true;
  SetShown(m_DeleteAllSaves.Get(), false);
  if (m_ConfirmdeleteSaves) m_ConfirmdeleteSaves->SetActive(false);
  if (engine::GameObject* masked = engine::World::FindWithTag(kSpriteMaskTag))
    if (auto* mask = masked->GetComponent<engine::SpriteMask>()) mask->SetEnabled(false);
  // Quitting needs a run to leave, so the button shows only while there is a run director.
  SetShown(m_QuitButton.Get(), GameManager::Instance.Get() != nullptr);
}

void UIOption::DoUpdate() {
  // _closing lets the save and the close happen once, even if further frames come before the
  // window is gone.
  if (_closing || !m_EventBoxAnimation) return;
  // The panel going inactive is the end signal, so hiding one of its parents also saves and
  // closes.
  if (m_EventBoxAnimation->gameObject()->activeInHierarchy()) return;
  _closing = true;
  if (OptionsSaveManager* file = OptionsSaveManager::Find())
    file->SaveOptions();
  else
    engine::Log::Warn(UIName() + ": no settings manager in the scene; the settings stay unsaved");
  Close();
}

void UIOption::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  Unlisten(m_DeleteAllSaves);
  Unlisten(m_QuitButton);
  Unlisten(m_FinishedButton);
  Unlisten(m_Yesbutton);
  Unlisten(m_FinishedButton2);
  if (MenuManager* title = engine::World::FindObjectOfType<MenuManager>()) title->FadeIn();
  CUIBehaviour::DoDestroy();
}

void UIOption::EndEvent() {
  // A second press during the out animation would start it over; the flag lets the rest run once.
  if (finished) return;
  finished = true;
  if (m_EventBoxAnimation) m_EventBoxAnimation->Play(kOutState);
  // Cleared as the closing starts, so showingOptions is already false while the animation plays.
  if (Singleton* settings = Singleton::Instance()) settings->showingOptions = false;
  if (GameManager* director = GameManager::Instance.Get()) {
    // TODO(item colliders): the run director's switch of every item collider comes with its
    // options control; nothing turns them off yet.
    director->viewingEvent = false;
  }
}

void UIOption::DeleteAllSaveButton() {
  if (m_ConfirmdeleteSaves) m_ConfirmdeleteSaves->SetActive(!m_ConfirmdeleteSaves->activeSelf());
}

void UIOption::ConfirmDeleteAllSaves() {
  // The range includes the last slot, and slots without a file are skipped.
  for (int slot = 0; slot <= Singleton::kLastSaveSlot; ++slot)
    if (engine::SaveFile::Exists(SaveManager::SettingsOf(slot))) SaveManager::DeleteSave(slot);
  for (const char* file : kOtherSaveFiles) {
    engine::SaveSettings settings;
    settings.path = file;
    engine::SaveFile::Delete(settings);
  }
  if (m_ConfirmdeleteSaves) m_ConfirmdeleteSaves->SetActive(false);
  engine::Log::Info("All saves deleted!");
}

void UIOption::QuitGame() {
  if (_ui) {
    _ui->CloseUI(std::string("UIStoreDescription"));
    _ui->CloseUI(std::string("UIEvent"));
  }
  const Singleton* settings = Singleton::Instance();
  // Missing settings count as a normal run, which leaves for the menu with no save made here. An
  // iron-man run has to be saved on the way out: if CanSave says no, the run goes on and this box
  // stays open.
  if (!settings || !settings->ironMan) {
    ToMainMenu();
    Close();
    if (_ad) _ad->ShowInterstitialAD(kReturnAd);
    return;
  }
  GameManager* director = GameManager::Instance.Get();
  SaveManager* saves = director ? director->saveManager.Get() : nullptr;
  if (saves && saves->CanSave()) {
    // Started on the save manager and not on this window, which closes on the next line while the
    // save may still be running.
    saves->StartRoutine(saves->SaveAndQuit(false));
    Close();
  }
}

// Unlike QuitGame(), this neither closes the box nor shows an ad. For a living iron-man run whose
// CanSave is false, overrideIronMan false does nothing, while true starts the save and quit
// anyway.
void UIOption::QuitGame(bool overrideIronMan) {
  const Singleton* settings = Singleton::Instance();
  GameManager* director = GameManager::Instance.Get();
  // After an iron-man run's final death its slot is gone: saving now would bring the dead run
  // back, revives and all.
  if (!settings || !settings->ironMan || (director && director->dead)) {
    ToMainMenu();
    return;
  }
  SaveManager* saves = director ? director->saveManager.Get() : nullptr;
  if (saves && (overrideIronMan || saves->CanSave()))
    saves->StartRoutine(saves->SaveAndQuit(overrideIronMan));
}

void UIOption::ToMainMenu() {
  if (_app)
    _app->ChangeProcedure(ProcedureConst::MainMenu);
  else
    engine::Log::Error(UIName() + ": no app service, so the game can't leave for the menu");
}

void UIOption::OnHapticsClick() {
  if (!_extraData) {
    LogNotAvailable("the haptics switch (no settings record)");
    return;
  }
  // The switch comes first, so text and vibration follow the new state: from off to on the label
  // turns to ON and Vibrate(30) lets the player feel it; from on to off only the label changes.
  _extraData->SwitchVibration();
  ShowHaptics();
  if (_extraData->CanVibration() && _vibration) _vibration->Vibrate(int64_t{30});
}

void UIOption::ShowHaptics() {
  // Without the settings record the switch shows the record's default, on.
  const bool on = !_extraData || _extraData->CanVibration();
  if (m_HapticsText) m_HapticsText->text = on ? "Haptics : ON" : "Haptics : OFF";
}

// With a sound service the value is applied through ChangeAllVolume; without one it is held.
// HoldVolumes takes both volumes, so the music volume is read back and passed on unchanged: a
// slider at 0.4 with music held at 0.7 calls HoldVolumes(0.4, 0.7).
void UIOption::OnChangeFSX(float value) {
  if (SoundManager* sound = SoundManager::main()) {
    sound->sfxVolume = value;
    sound->ChangeAllVolume();
  } else {
    OptionsSaveManager::HoldVolumes(value, OptionsSaveManager::HeldMusicVolume());
  }
  EndVolumeChange();
}

// Mirrors OnChangeFSX: here the effects volume is passed through, and the arguments stay in the
// order effects, then music.
void UIOption::OnChangeMusic(float value) {
  if (SoundManager* sound = SoundManager::main()) {
    sound->musicVolume = value;
    sound->ChangeAllVolume();
  } else {
    OptionsSaveManager::HoldVolumes(OptionsSaveManager::HeldSfxVolume(), value);
  }
  EndVolumeChange();
}

void UIOption::EndVolumeChange() {
  // Played after the new volume is applied, so the sound lets the player judge an effects setting
  // just made; without a sound service the change stays silent.
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kVolumeSet);
}

}  // namespace game
