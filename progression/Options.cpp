/*
 * Ties the controls of a settings panel to the places where the settings live: the run's
 * Singleton, the sound service and the language manager. OnFirstFrame copies the stored values
 * into the controls; from then on the handlers, called by name from the panel's template, copy a
 * control's value back and apply it. Handlers that read several controls at once wait until the
 * set-up has settled, since they would otherwise store controls not yet filled in. EndEvent starts
 * the closing, and OnFrame notices when the box is gone, saves once and destroys the panel.
 * Deleting saves, opening links and leaving the run for the menu work on their own, outside that
 * cycle.
 */
#include "progression/Options.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

#include "app/IApp.h"
#include "app/NotAvailable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/IUI.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/OptionsSaveManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

// The environment handed on to the URL handler. POSIX leaves its declaration to the program, so no
// header can be relied on for it.
extern char** environ;

namespace game {

namespace {

// The position in each caption array is the drop-down option it overwrites, so the order must
// match the option order in the panel's template.
constexpr const char* kScreenModeCaptions[] = {"windowed", "full screen", "borderless"};
constexpr const char* kQualityCaptions[] = {"low", "medium", "high"};
constexpr const char* kUnlimitedCaption = "unlimited";
// The floor for two sliders that can go down to zero: ChangeVolume stores 0.01 for a slider at 0,
// so neither the animation speed nor the brightness is ever stored as zero from here.
constexpr float kLeastSpeedOrBrightness = 0.01f;
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};
const engine::ContentName kVolumeSetSound{engine::ContentKind::Sound, "volumeSet"};

// Gives null when no service core is running, so callers test the result before using it.
template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

// The index of a value in a code table, or -1.
template <size_t N>
int IndexOf(const int32_t (&codes)[N], int32_t value) {
  // For example, 45 in kFpsCodes gives 2, while 50 gives -1 and the caller then leaves its
  // drop-down as the template set it.
  auto it = std::find(std::begin(codes), std::end(codes), value);
  return it == std::end(codes) ? -1 : static_cast<int>(it - std::begin(codes));
}

// A template with fewer options than captions is tolerated: the extra captions are dropped. This
// changes only the option's text; the caption shown on the closed drop-down follows when
// ResetButtonText redraws it.
void SetCaption(engine::Dropdown* dropDown, size_t option, const char* caption) {
  if (dropDown && option < dropDown->options.size()) dropDown->options[option].text = caption;
}

// An unset reference is skipped, so a panel template may leave out any of these buttons.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The strings are the names that the template's controls use, so renaming a method must leave its
// string alone or the control loses its handler. The two link methods name their argument type
// because their controls pass the link along.
PD_REGISTER_COMPONENT(Options) {
  using engine::TypeRegistry;
  TypeRegistry::Method<Options>("ChangeVolume", &Options::ChangeVolume);
  TypeRegistry::Method<Options>("EndVolumeChange", &Options::EndVolumeChange);
  TypeRegistry::Method<Options>("ChangeToggles", &Options::ChangeToggles);
  TypeRegistry::Method<Options>("ChangeFPS", &Options::ChangeFPS);
  TypeRegistry::Method<Options>("SetResolution", &Options::SetResolution);
  TypeRegistry::Method<Options>("ChangeQuality", &Options::ChangeQuality);
  TypeRegistry::Method<Options>("ChangeScreenSize", &Options::ChangeScreenSize);
  TypeRegistry::Method<Options>("ChangeScreenResolution", &Options::ChangeScreenResolution);
  TypeRegistry::Method<Options>("ChangeLanguage", &Options::ChangeLanguage);
  TypeRegistry::Method<Options>("SetOptionLanguage", &Options::SetOptionLanguage);
  TypeRegistry::Method<Options, const std::string&>("OpenLink", &Options::OpenLink);
  TypeRegistry::Method<Options, const std::string&>("CopyLink", &Options::CopyLink);
  TypeRegistry::Method<Options>("DeleteAllSaveButton", &Options::DeleteAllSaveButton);
  TypeRegistry::Method<Options>("ConfirmDeleteAllSaves", &Options::ConfirmDeleteAllSaves);
  TypeRegistry::Method<Options>("EndEvent", &Options::EndEvent);
}

// ---- The pixel-perfect camera ----

Options::PixelPerfectReference Options::ReferenceOf(int32_t resolutionX) {
  // Width 1280 gives height 720 and 64 pixels per unit; 100 is first raised to 640, giving 360 and
  // 32. At 648 the exact height is 364.5, which rounds to the even 364, and 648 / 20 drops its
  // remainder to give 32.
  PixelPerfectReference r;
  r.width = std::max(resolutionX, kResolutionCodes[0]);
  r.height = engine::RoundToEven(static_cast<double>(r.width) * 0.5625);
  r.pixelsPerUnit = r.width / 20;
  return r;
}

Options::PixelPerfectReference Options::SetPixelPerfect() {
  const Singleton* run = Singleton::Instance();
  // Without run settings the second width, 1280, stands in.
  const PixelPerfectReference r = ReferenceOf(run ? run->resolutionX : kResolutionCodes[1]);
  // Only the pixels per unit reach a camera; width and height are just returned to the caller.
  // Cameras without the pixelPerfect flag keep their own scale.
  for (engine::Camera* camera : engine::World::FindObjectsOfType<engine::Camera>())
    if (camera->pixelPerfect) camera->pixelsPerUnit = static_cast<float>(r.pixelsPerUnit);
  return r;
}

// ---- The panel's life ----

void Options::OnFirstFrame() {
  // Both delete buttons start hidden and stay so until it is known below whether a run is in
  // progress.
  Show(deleteAllButton, false);
  Show(confirmDeleteAllButton, false);
  if (engine::GameObject* mask = engine::World::FindWithTag("PopUpSpriteMask"))
    if (auto* sprite = mask->GetComponent<engine::SpriteMask>()) sprite->SetEnabled(false);

  const Singleton* run = Singleton::Instance();
  const SoundManager* sound = SoundManager::main();
  // Without a sound service the sliders show the volumes that OptionsSaveManager holds, which are
  // also the ones it would write back.
  if (sfxSlider)
    sfxSlider->SetValue(sound ? sound->sfxVolume : OptionsSaveManager::HeldSfxVolume());
  if (musicSlider)
    musicSlider->SetValue(sound ? sound->musicVolume : OptionsSaveManager::HeldMusicVolume());
  // Writing a control can call its handler, and ChangeToggles, for one, reads all three toggles:
  // after the first SetIsOn the other two still show the template's state. The Settled check in
  // the handler keeps that state out of the run settings.
  if (run) {
    if (itemAnimationSpeedSlider) itemAnimationSpeedSlider->SetValue(run->itemAnimationSpeed);
    if (brightnessSlider) brightnessSlider->SetValue(run->brightness);
    if (rotateButtonToggle) rotateButtonToggle->SetIsOn(run->rotateButton);
    if (emojiToggle) emojiToggle->SetIsOn(run->showEmojis);
    if (playerAnimationsToggle) playerAnimationsToggle->SetIsOn(run->playerAnimations);
    // A stored rate that is not among the options, such as 50, leaves the drop-down untouched, so
    // it is not replaced by a neighbouring choice.
    if (int i = IndexOf(kFpsCodes, run->fps); i >= 0 && fpsDropDown) fpsDropDown->SetValue(i);
    if (int i = IndexOf(kResolutionCodes, run->resolutionX); i >= 0 && resolutionDropDown)
      resolutionDropDown->SetValue(i);
  }
  // This engine always draws in a window (or none), never full screen.
  if (screenSize) screenSize->SetValue(0);

  // A GameManager exists only while a run is being played, which decides between the two buttons:
  // deleting all saves is offered outside a run, returning to the menu inside one.
  const bool inRun = GameManager::Instance.Get() != nullptr;
  Show(deleteAllButton, !inRun);
  Show(returnToMenuButton, inRun);
  Show(confirmDeleteAllButton, false);

  // The options are rebuilt before the value is set, because the value is an index into
  // discoveredLanguages and needs its entry to exist.
  if (LanguageManager* language = LanguageManager::main(); language && languageDropDown) {
    languageDropDown->ClearOptions();
    languageDropDown->AddOptions(language->discoveredLanguages);
    languageDropDown->SetValue(language->chosenLanguageNum);
  }
  SetOptionLanguage();
}

void Options::OnFrame() {
  // Counting stops once the threshold is passed, so timePassed ends a fraction of a frame above
  // kSettleSeconds rather than growing while the panel stays open.
  if (timePassed < kSettleSeconds) timePassed += engine::Time::deltaTime();
  if (saved_) return;
  // The closing animation hides the box; without a box, closing is at once.
  const bool closed =
      eventBoxAnimator ? !eventBoxAnimator->gameObject()->activeInHierarchy() : finished;
  if (!closed) return;
  // Set before the save and the destruction, so a further frame of this panel can't save a second
  // time. With an animator the test above looks only at the box: it leads here whenever the box is
  // inactive, whether or not EndEvent ran.
  saved_ = true;
  if (OptionsSaveManager* settings = OptionsSaveManager::Find())
    settings->SaveOptions();
  else
    engine::Log::Warn("Options: the scene has no settings manager; the settings are not saved");
  engine::Destroy(gameObject());
}

// Releases the run at once, while the box is still animating out; saving waits for OnFrame. The
// guard on finished keeps a second press from restarting the animation or touching the run's flags
// again.
void Options::EndEvent() {
  if (finished) return;
  finished = true;
  if (eventBoxAnimator) eventBoxAnimator->Play(kOutState);
  if (Singleton* run = Singleton::Instance()) run->showingOptions = false;
  if (GameManager* gm = GameManager::Instance.Get()) {
    gm->SetAllItemColliders(true);
    gm->viewingEvent = false;
  }
}

// ---- The controls ----

void Options::ChangeVolume() {
  if (!Settled()) return;
  SoundManager* sound = SoundManager::main();
  const float sfx = sfxSlider ? sfxSlider->value() : 0;
  const float music = musicSlider ? musicSlider->value() : 0;
  if (sound) {
    if (sfxSlider) sound->sfxVolume = sfx;
    if (musicSlider) sound->musicVolume = music;
  } else {
    // HoldVolumes takes both volumes together, so a missing slider passes the held value back in
    // to keep it unchanged.
    OptionsSaveManager::HoldVolumes(sfxSlider ? sfx : OptionsSaveManager::HeldSfxVolume(),
                                    musicSlider ? music : OptionsSaveManager::HeldMusicVolume());
  }
  if (Singleton* run = Singleton::Instance()) {
    if (itemAnimationSpeedSlider)
      run->itemAnimationSpeed =
          std::max(itemAnimationSpeedSlider->value(), kLeastSpeedOrBrightness);
    if (brightnessSlider)
      run->brightness = std::max(brightnessSlider->value(), kLeastSpeedOrBrightness);
  }
  // Both calls come after the new values are stored, so the screen and the sounds already playing
  // follow the slider while it is dragged.
  if (GameManager* gm = GameManager::Instance.Get()) gm->SetBrightness();
  if (sound) sound->ChangeAllVolume();
}

// Plays a sample when a slider is let go, so the new volume can be heard. Without a sound service
// nothing happens.
void Options::EndVolumeChange() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kVolumeSetSound);
}

void Options::ChangeToggles() {
  if (!Settled()) return;
  Singleton* run = Singleton::Instance();
  if (!run) return;
  if (rotateButtonToggle) run->rotateButton = rotateButtonToggle->isOn();
  if (emojiToggle) run->showEmojis = emojiToggle->isOn();
  if (playerAnimationsToggle) run->playerAnimations = playerAnimationsToggle->isOn();
}

// Needs no settle check: OnFirstFrame selects the option of the stored rate, and mapping it back
// gives the same rate (60 selects option 3, and option 3 stores 60). The last option stores 99,
// which ApplySettings passes on as an ordinary rate. Without a settings manager the rate is stored
// but not applied here.
void Options::ChangeFPS() {
  Singleton* run = Singleton::Instance();
  if (!run || !fpsDropDown) return;
  const int i = fpsDropDown->value();
  if (i >= 0 && i < static_cast<int>(std::size(kFpsCodes))) run->fps = kFpsCodes[i];
  if (OptionsSaveManager* settings = OptionsSaveManager::Find()) settings->ApplySettings();
}

// Like ChangeFPS, this maps set-up's own event back to the same value. Option 2 stores 1920, and
// the cameras go to 96 pixels per unit at once.
void Options::SetResolution() {
  Singleton* run = Singleton::Instance();
  if (!run || !resolutionDropDown) return;
  const int i = resolutionDropDown->value();
  if (i >= 0 && i < static_cast<int>(std::size(kResolutionCodes)))
    run->resolutionX = kResolutionCodes[i];
  SetPixelPerfect();
}

void Options::ChangeQuality() {
  if (!Settled()) return;
  LogNotAvailable("the engine's quality levels");
}

// The settle check keeps OnFirstFrame's own SetValue(0) on this drop-down from logging a message
// each time the panel opens.
void Options::ChangeScreenSize() {
  if (!Settled()) return;
  LogNotAvailable("full-screen modes");
}

void Options::ChangeScreenResolution() { LogNotAvailable("changing the screen resolution"); }

// No settle check here: the index that OnFirstFrame writes is the language manager's current one,
// so an event from it picks the same language again.
void Options::ChangeLanguage() {
  LanguageManager* language = LanguageManager::main();
  if (language && languageDropDown) language->ChooseLanague(languageDropDown->value());
}

// Runs at the end of set-up and can also be called by name. The captions are written first and the
// drop-downs redrawn last, because new option text does not show on a closed drop-down by itself.
// Of the frame rates only the last option is renamed; the others keep the template's text.
void Options::SetOptionLanguage() {
  for (size_t i = 0; i < std::size(kScreenModeCaptions); ++i)
    SetCaption(screenSize.Get(), i, kScreenModeCaptions[i]);
  SetCaption(fpsDropDown.Get(), std::size(kFpsCodes) - 1, kUnlimitedCaption);
  for (size_t i = 0; i < std::size(kQualityCaptions); ++i)
    SetCaption(quality.Get(), i, kQualityCaptions[i]);
  for (engine::Dropdown* dropDown : {screenSize.Get(), fpsDropDown.Get(), quality.Get()})
    if (dropDown) ResetButtonText(dropDown);
}

void Options::ResetButtonText(engine::Dropdown* dropDown) {
  if (!dropDown) return;
  // Redraws the caption in place; changing the value and back would fire the handlers twice.
  dropDown->RefreshShownValue();
  SetFont(dropDown->transform());
}

void Options::SetFont(engine::Transform* transform) {
  if (const LanguageManager* language = LanguageManager::main()) language->SetFont(transform);
}

// True means only that the handler was started, not that it could open the link. posix_spawnp
// looks the program up on the PATH.
bool Options::StartUrlHandler(const std::string& link) {
  // posix_spawnp wants writable character pointers, hence the local copies. The child gets its own
  // copy of the arguments, so these strings may go when the method returns.
  std::string program = urlHandler;
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not through errno, which is why strerror is given
  // this number below.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Error("Options: can't open the link " + link + " with '" + program +
                       "': " + std::strerror(error));
    return false;
  }
  // Reaped off the main thread, so that no frame waits for the handler.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends; without the retry the finished child
    // could stay behind as a zombie. Any other error ends the loop.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void Options::OpenLink(const std::string& link) { StartUrlHandler(link); }

void Options::CopyLink(const std::string& link) {
  // TODO(clipboard): the engine has no clipboard yet; the pop-up "optQQ" would claim a copy.
  LogNotAvailable("copying the link " + link + " to the clipboard");
}

// ---- Saves ----

void Options::DeleteAllSaveButton() {
  if (confirmDeleteAllButton)
    confirmDeleteAllButton->SetActive(!confirmDeleteAllButton->activeSelf());
}

void Options::ConfirmDeleteAllSaves() {
  // Each file gets its own try block, here and in the loop below, so one that can't be deleted is
  // logged and the rest are still tried.
  auto remove = [](const engine::SaveSettings& file) {
    try {
      engine::SaveFile::Delete(file);
    } catch (const engine::SaveError& e) {
      engine::Log::Error(std::string("Options: ") + e.what());
    }
  };
  // The last slot is included. Exists sits inside the try block because asking can fail too.
  for (int slot = 0; slot <= Singleton::kLastSaveSlot; ++slot) {
    try {
      if (engine::SaveFile::Exists(SaveManager::SettingsOf(slot))) SaveManager::DeleteSave(slot);
    } catch (const engine::SaveError& e) {
      engine::Log::Error(std::string("Options: ") + e.what());
    }
  }
  remove({engine::kDefaultSaveFile, MetaProgressSaveManager::folder});
  remove({MetaProgressSaveManager::kFileName, MetaProgressSaveManager::folder});
  remove(OptionsSaveManager::Settings());
  Show(confirmDeleteAllButton, false);
  engine::Log::Info("All saves deleted!");
}

// Takes one of three ways out. An ordinary run, or no run settings at all, loses its slot and goes
// to the menu; a dead iron-man run goes to the menu with its files untouched; a living one saves
// through SaveAndQuit. If saving isn't allowed now and there is no override, the player stays in
// the run.
void Options::QuitGame(bool overrideIronMan) {
  const Singleton* run = Singleton::Instance();
  if (!run || !run->ironMan) {
    if (IUI* ui = Get<IUI>()) ui->CloseUI("UIStoreDescription");
    // The run's own slot: a run resumed from slot 3 leaves slot 0 and the others alone.
    const int slot = run ? run->saveNumber : 0;
    // A failed deletion is logged and does not keep the player from reaching the menu.
    try {
      if (engine::SaveFile::Exists(SaveManager::SettingsOf(slot))) SaveManager::DeleteSave(slot);
    } catch (const engine::SaveError& e) {
      engine::Log::Error(std::string("Options: ") + e.what());
    }
    if (IApp* app = Get<IApp>())
      app->ChangeProcedure("MainMenu");
    else
      engine::Log::Error("Options: no app service to go back to the menu");
    return;
  }
  // After the iron-man run's final death its slot is gone: saving now would bring the dead run
  // back, revives and all, so the game only leaves for the menu.
  if (const GameManager* director = GameManager::Instance.Get(); director && director->dead) {
    if (IApp* app = Get<IApp>()) app->ChangeProcedure("MainMenu");
    return;
  }
  SaveManager* save = engine::World::FindObjectOfType<SaveManager>();
  if (!save) {
    engine::Log::Error("Options: no run save in the scene; the iron-man run can't be left");
    return;
  }
  // The routine is started on the save manager, not on the panel, so it doesn't depend on the
  // panel staying alive.
  if (overrideIronMan || save->CanSave()) save->StartRoutine(save->SaveAndQuit(true));
}

// saved_ is not passed to the visitor; it belongs to one panel's closing and starts false in each
// new one.
void Options::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "returnToMenuButton", returnToMenuButton);
  engine::Field(v, "musicSlider", musicSlider);
  engine::Field(v, "sfxSlider", sfxSlider);
  engine::Field(v, "itemAnimationSpeedSlider", itemAnimationSpeedSlider);
  engine::Field(v, "brightnessSlider", brightnessSlider);
  engine::Field(v, "screenSize", screenSize);
  engine::Field(v, "quality", quality);
  engine::Field(v, "languageDropDown", languageDropDown);
  engine::Field(v, "fpsDropDown", fpsDropDown);
  engine::Field(v, "resolutionDropDown", resolutionDropDown);
  engine::Field(v, "rotateButtonToggle", rotateButtonToggle);
  engine::Field(v, "playerAnimationsToggle", playerAnimationsToggle);
  engine::Field(v, "emojiToggle", emojiToggle);
  engine::Field(v, "finished", finished);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
  engine::Field(v, "deleteAllButton", deleteAllButton);
  engine::Field(v, "confirmDeleteAllButton", confirmDeleteAllButton);
  engine::Field(v, "timePassed", timePassed);
}

}  // namespace game
