/*
 * Runs the title screen: it connects the buttons, starts the music and the opening animation, and
 * leads the player into a saved run, a new run or another window. A request to play goes through
 * AskAndLoad, which asks about the save in slot 0 and then ends in LoadGameAndContinueSave or
 * NewRun. Both write the player's choices into the shared run settings before anything that
 * follows can read them. Windows open through OpenWindow, and most paths that cover the title fade
 * its canvas group out only once the window is really open; FadeIn brings it back.
 */
#include "progression/MenuManager.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ContentProblem.h"
#include "app/GoldEvent.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "app/Loading.h"
#include "app/NotAvailable.h"
#include "app/PlayerNotices.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/EventBus.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "framework/UIAnswerWindow.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/OptionsSaveManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

namespace {
const engine::ContentName kMenuBlip{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kTitleSong{engine::ContentKind::Sound, "kvb_game_title"};
const engine::ContentName kMainMenuWindow{engine::ContentKind::WindowTemplate,
                                          "Prefabs/UI/UIMainMenu.prefab"};
const engine::ContentName kMessageWindow{engine::ContentKind::WindowTemplate,
                                         "Prefabs/UI/UIMessage.prefab"};
const engine::ContentName kSaveMenuWindow{engine::ContentKind::WindowTemplate,
                                          "Prefabs/UI/UISave.prefab"};
const engine::ContentName kPopupWindow{engine::ContentKind::WindowTemplate,
                                       "Prefabs/UI/UIPopup.prefab"};
const engine::ContentName kContinueQuestion{engine::ContentKind::TextKey, "title_continue_saved"};
const engine::ContentName kReplaceQuestion{engine::ContentKind::TextKey, "title_replace_saved"};
const engine::ContentName kSlotsFull{engine::ContentKind::TextKey, "title_slots_full"};
constexpr const char* kStartEvent = "Start_Game";
constexpr const char* kAnimatorTrigger = "continue";
constexpr const char* kPrizeCharacter = "tote1";
constexpr int kPrizePackageTokens = 30;
constexpr float kTitleDelaySeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.333f;
constexpr float kPopUpSpeed = 1;
// Where the title shows its own pop-ups (the window places every pop-up at its spot).
constexpr float kPopUpX = 0;
constexpr float kPopUpY = 300;

// Null when there is no service core, so callers test the result and do without the service.
template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

void PlayBlip() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kMenuBlip);
}

// Declared ahead because OpenWindow and PopUp call each other.
void PopUp(const std::string& text, float x, float y, float speed);

// Opens a window by its template name; false when it did not open (the window manager logs
// why; `what` names the window when there is none). A window whose template file is damaged is
// named to the player in a pop-up, and the title stays as it was.
bool OpenWindow(const std::string& window, engine::MessageArgs args, const char* what) {
  IUI* ui = Get<IUI>();
  if (!ui) {
    engine::Log::Warn(std::string("MenuManager: no window manager; ") + what + " can't open");
    return false;
  }
  engine::UIOpenParams params;
  params.name = window;
  // The window manager's 0 means that nothing opened; any other value counts as success.
  if (ui->OpenWindow(std::move(params), std::move(args)) != 0) return true;
  // The pop-up window is left out here: if its own template were damaged, reporting that with a
  // pop-up would call this function again without end. For other windows the problem is looked up
  // under the template's file name, such as "Prefabs/UI/UISave.prefab.json".
  if (window != kPopupWindow.str())
    if (std::optional<std::string> line = ContentProblem::Find(window + ".json"))
      PopUp(*line, kPopUpX, kPopUpY, kPopUpSpeed);
  return false;
}

// A window of another part of the game, opened once its class is there; until then, said so.
bool OpenIfBuilt(const std::string& className, const char* what) {
  // The result is used only as a test that the class is registered; the window itself is opened by
  // its template path, so "UITalent" becomes "Prefabs/UI/UITalent.prefab".
  if (!WindowClassRegistry::Create(className)) {
    LogNotAvailable(what);
    return false;
  }
  return OpenWindow("Prefabs/UI/" + className + ".prefab", {}, what);
}

void PopUp(const std::string& text, float x, float y, float speed) {
  // The order and exact types matter, since std::any gives a value back only as the type it was
  // stored with: a string, one Vec2 holding both coordinates, then a float.
  OpenWindow(kPopupWindow, {std::any(text), std::any(engine::Vec2{x, y}), std::any(speed)},
             "the pop-up");
}

engine::Task<bool> Ask(const std::string& textKey) {
  return UIAnswerWindow<bool>::OpenSync(kMessageWindow,
                                        {std::any(LanguageManager::TextOf(textKey))}, false);
}

void Listen(engine::Button* button, std::function<void()> action) {
  // A button that is not set is passed over, so a title without it still starts.
  if (button) button->onClick.AddListener(std::move(action));
}
}  // namespace

PD_REGISTER_COMPONENT(MenuManager) {
  using M = MenuManager;
  // LoadGame has two overloads; the cast picks the one without arguments, which the compiler could
  // not choose by name alone.
  engine::TypeRegistry::Method<M>("LoadGame", static_cast<void (M::*)()>(&M::LoadGame));
  engine::TypeRegistry::Method<M>("LoadTovik", &M::LoadTovik);
  engine::TypeRegistry::Method<M>("OpenSaveMenuManager", &M::OpenSaveMenuManager);
  engine::TypeRegistry::Method<M>("OpenOptions", &M::OpenOptions);
  engine::TypeRegistry::Method<M>("OpenCredits", &M::OpenCredits);
  engine::TypeRegistry::Method<M>("QuitGame", &M::QuitGame);
}

// The handlers capture `this`, so the subscriptions are held in members and dropped in OnDisable.
// An event can arrive before OnFirstFrame has fetched the services, which is why the handlers test
// `_app` and `_prize` for null.
void MenuManager::OnEnable() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (!core) return;
  const char* channel = engine::EventBus::kDefaultChannel;
  _adEvents =
      core->Events().Subscribe(channel, "ADEvent", [this](const std::any&) { OnAdHandler(); });
  _goldEvents =
      core->Events().Subscribe(channel, GoldEvent::kEventName, [this](const std::any& payload) {
        // The pointer form of any_cast gives null for a payload of another type, so such an event
        // is ignored instead of throwing.
        if (const auto* gold = std::any_cast<GoldEvent>(&payload)) OnGoldEvent(*gold);
      });
}

void MenuManager::OnDisable() {
  _adEvents.Unsubscribe();
  _goldEvents.Unsubscribe();
}

void MenuManager::OnFirstFrame() {
  // The services come first because DimAdDiamond, called below, reads `_app`; without it the
  // diamond button would be tinted as not offered.
  _ui = Get<IUI>();
  _app = Get<IApp>();
  _prize = Get<IPrize>();
  Listen(signButton.Get(), [this] { OnSignClick(); });
  Listen(adDiamondButton.Get(), [this] { OnAdDiamondClick(); });
  Listen(btnPrize.Get(), [this] { OnPrizeClick(); });
  Listen(btnTalent.Get(), [this] { OnTalentClick(); });
  Listen(btnWheel.Get(), [this] { OnWheelClick(); });
  Listen(btnQuest.Get(), [this] { OnQuestClick(); });
  DimAdDiamond();
  if (_ui) {
    _ui->CloseUI("UIStoreDescription");
    _ui->CloseUI("UIEvent");
  }
  if (SoundManager* sound = SoundManager::main()) {
    // Stopping has to come before the title song starts, or it would silence that song too.
    sound->StopAllSongs();
    sound->PlaySongSudden(kTitleSong, 0);
    sound->ChangeAllVolume();
  }
  if (OptionsSaveManager* options = OptionsSaveManager::Find()) options->ApplySettings();
  Listen(shopBtn.Get(), [this] { OnShopClick(); });
  Listen(taskBtn.Get(), [this] { OnTickClick(); });
  // The animator stays off until OpenTitle switches it on after its delay.
  if (engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(false);
  StartRoutine(OpenTitle());
  Loading::Hide();
  // What went wrong with the game's own files while it started, told once.
  std::string notices;
  // All messages are joined, one per line, so that several problems show in a single pop-up.
  for (const std::string& key : PlayerNotices::Take()) {
    if (!notices.empty()) notices += '\n';
    notices += LanguageManager::TextOf(key);
  }
  if (!notices.empty()) CreatePopUp(notices, kPopUpX, kPopUpY, kPopUpSpeed);
}

// The animator is fetched after the wait, not before, and is enabled before it gets the trigger
// that starts the opening.
engine::Routine MenuManager::OpenTitle() {
  co_await engine::WaitSeconds{kTitleDelaySeconds};
  if (engine::Animator* animator = mainAnimator.Get()) {
    animator->SetEnabled(true);
    animator->SetTrigger(kAnimatorTrigger);
  }
}

void MenuManager::DimAdDiamond() {
  engine::Button* button = adDiamondButton.Get();
  auto* image = button ? button->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // A missing app service counts as no offer. Only the tint changes here; the button keeps its
  // click listener.
  const bool offered = _app && _app->ADDiamondEnable();
  image->color = offered ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1};
}

void MenuManager::OnAdHandler() { DimAdDiamond(); }

void MenuManager::OnGoldEvent(const GoldEvent& payload) {
  // The prize package is offered only while the character's skin is still locked and the player
  // holds enough prize tokens: 29 do nothing, 30 open the window.
  if (payload.Type != 2 || !_prize) return;
  if (_prize->IsSkinUnlock(kPrizeCharacter) || _prize->GetPrizeAmount() < kPrizePackageTokens)
    return;
  OpenIfBuilt("UIPrizePackage", "the prize package window");
}

// The questions wait for the player, so the task is let run on its own and the caller returns at
// once.
void MenuManager::LoadGame() { AskAndLoad(std::nullopt).Forget(); }

void MenuManager::LoadGame(int defaultCharacter, int defaultSkin) {
  AskAndLoad(std::make_pair(defaultCharacter, defaultSkin)).Forget();
}

// With a save in slot 0, yes to the first question resumes it. No leads to the second question,
// where yes deletes the save and starts a new run, and no leaves everything as it was. Without a
// save both questions are skipped.
engine::Task<void> MenuManager::AskAndLoad(Preselection preselect) {
  // The title may go while a question is up (a scene change): then nothing more is done.
  engine::Ref<MenuManager> self(this);
  if (ExistSaveGame()) {
    const bool resume = co_await Ask(kContinueQuestion);
    // Each wait can outlive this component, so the reference is tested before any member is used
    // again.
    if (!self) co_return;
    if (resume) {
      // LoadGameAndContinueSave does not choose a slot itself, so the number has to be set before
      // the call.
      if (Singleton* settings = Singleton::Instance()) settings->saveNumber = 0;
      LoadGameAndContinueSave();
      co_return;
    }
    const bool replace = co_await Ask(kReplaceQuestion);
    if (!self || !replace) co_return;
    try {
      // The deletion comes before NewRun, which looks for a free slot: slot 0 has to be cleared by
      // then.
      engine::SaveFile::Delete(SaveManager::SettingsOf(0));
    } catch (const engine::SaveError& error) {
      // The player asked to replace the run, not to keep two: nothing starts.
      engine::Log::Error(std::string("MenuManager: the save of slot 0 stays, so no new run "
                                     "starts: ") +
                         error.what());
      co_return;
    }
  }
  self->NewRun(preselect, true);
}

// Returns true only when the main-menu window opened. The slot is checked first, so with all slots
// in use neither the run settings nor the title change.
bool MenuManager::NewRun(const Preselection& preselect, bool fade) {
  const int slot = Singleton::GetLowestSave();
  if (slot < 0) {
    engine::Log::Warn("MenuManager: every save slot is in use, so no new run starts");
    PopUp(LanguageManager::TextOf(kSlotsFull), kPopUpX, kPopUpY, kPopUpSpeed);
    return false;
  }
  if (IAnalysis* analysis = Get<IAnalysis>()) analysis->TutorialEvent(kStartEvent);
  PlayBlip();
  // Written before the window opens, so that whatever it starts finds the choices of this run and
  // not those of an earlier one.
  if (Singleton* settings = Singleton::Instance()) {
    settings->ironMan = false;
    settings->completedTutorial = false;
    settings->loadSave = false;
    settings->doTutorial = true;
    settings->doUITutorial = true;
    settings->saveNumber = slot;
  } else {
    engine::Log::Warn("MenuManager: no run settings; the new run keeps no choices");
  }
  engine::MessageArgs args;
  // The window gets either no arguments or exactly two, character then skin. The casts fix the
  // stored type to int32_t, which the reader has to ask for.
  if (preselect) args = {std::any(int32_t(preselect->first)), std::any(int32_t(preselect->second))};
  const bool opened = OpenWindow(kMainMenuWindow, std::move(args), "the main-menu window");
  if (opened && fade) FadeTo(0, kFadeOutSeconds);
  return opened;
}

// Starts over without asking. Unlike AskAndLoad, a failed deletion is only logged and the run
// still goes ahead in whichever slot GetLowestSave gives. Character 0 and skin 0 are preselected,
// and the title is not faded.
void MenuManager::LoadNewGame() {
  try {
    engine::SaveFile::Delete(SaveManager::SettingsOf(0));
  } catch (const engine::SaveError& error) {
    engine::Log::Error(std::string("MenuManager: the save of slot 0 stays: ") + error.what());
  }
  NewRun(std::make_pair(0, 0), false);
}

// Takes a slot as NewRun does, but marks the tutorial as done and passes no preselection. It does
// not touch `ironMan` or `doUITutorial`, which keep their earlier values.
void MenuManager::LoadTovik() {
  const int slot = Singleton::GetLowestSave();
  if (slot < 0) {
    engine::Log::Warn("MenuManager: every save slot is in use, so no new run starts");
    PopUp(LanguageManager::TextOf(kSlotsFull), kPopUpX, kPopUpY, kPopUpSpeed);
    return;
  }
  PlayBlip();
  if (Singleton* settings = Singleton::Instance()) {
    settings->doTutorial = false;
    settings->completedTutorial = true;
    settings->loadSave = false;
    settings->saveNumber = slot;
  } else {
    engine::Log::Warn("MenuManager: no run settings; the new run keeps no choices");
  }
  if (OpenWindow(kMainMenuWindow, {}, "the main-menu window")) FadeTo(0, kFadeOutSeconds);
}

void MenuManager::OpenSaveMenuManager() {
  PlayBlip();
  // A title faded out over nothing would leave an empty screen.
  if (OpenWindow(kSaveMenuWindow, {}, "the slot menu")) FadeTo(0, kFadeOutSeconds);
}

void MenuManager::OpenOptions() {
  PlayBlip();
  // The fade depends on the result: when the class is not registered or the window fails to open,
  // the title stays visible.
  if (OpenIfBuilt("UIOption", "the options window")) FadeTo(0, kFadeOutSeconds);
}

void MenuManager::OpenCredits() { PlayBlip(); }

void MenuManager::QuitGame() { engine::Engine::Get().Quit(); }

void MenuManager::OnSignClick() { OpenIfBuilt("UIDaily", "the daily sign-in window"); }
void MenuManager::OnAdDiamondClick() { OpenIfBuilt("UIADAddDiamond", "the ad diamonds window"); }
void MenuManager::OnPrizeClick() { OpenIfBuilt("UIPrizePackage", "the prize package window"); }
void MenuManager::OnTalentClick() {
  // The guide is hidden before the window is tried, so it goes away even when the window does not
  // open.
  if (IGuide* guide = Get<IGuide>()) guide->HideGuide(int32_t(GuideID::TalentGuide102));
  // The title fades out under the tree, as under the other windows; the tree fades it back in.
  if (OpenIfBuilt("UITalent", "the talent window")) FadeTo(0, kFadeOutSeconds);
}
void MenuManager::OnWheelClick() { OpenIfBuilt("UIADWheel", "the reward wheel"); }
void MenuManager::OnQuestClick() { OpenIfBuilt("UIDailyQuest", "the daily quests window"); }
void MenuManager::OnShopClick() { OpenIfBuilt("UIShop", "the shop"); }
void MenuManager::OnTickClick() { OpenIfBuilt("UITick", "the ticket shop"); }

void MenuManager::CreatePopUp(const std::string& text, float x, float y, float speed) {
  PopUp(text, x, y, speed);
  FadeTo(0, kFadeOutSeconds);
}

void MenuManager::FadeIn() { FadeTo(1, kFadeInSeconds); }

// Fades from whatever alpha the group has now: a fade out cut short at 0.4 is followed by a rise
// from 0.4 to 1, not by a jump. The group is also the tween's target, which is how KillTweens
// finds an earlier fade. Nothing happens without a group.
void MenuManager::FadeTo(float alpha, float seconds) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // A fade out still running when the covering window closes must not win over the fade in.
  engine::KillTweens(group);
  engine::TweenAlpha(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
      seconds);
}

// Waits before pointing the guide at the talent button, and gives up if the title has gone in the
// meantime. The service and the button are looked up only after the wait.
engine::Task<void> MenuManager::ShowTalentGuide() {
  engine::Ref<MenuManager> self(this);
  co_await engine::Delay(300);
  if (!self) co_return;
  IGuide* guide = Get<IGuide>();
  engine::Button* talent = btnTalent.Get();
  if (!guide || !talent) {
    engine::Log::Warn("MenuManager: no guide service or talent button for the talent guide");
    co_return;
  }
  guide->TalentGuide(
      int32_t(GuideID::TalentGuide101), gameObject()->GetComponentInParent<engine::Canvas>(),
      talent->gameObject()->GetComponent<engine::RectTransform>(), GuideType::Rect, "", {});
}

void MenuManager::CheckShowHand() {
  engine::GameObject* pointer = hand.Get();
  // `_app` is filled at the first frame; the second lookup covers a call that comes earlier.
  IApp* app = _app ? _app : Get<IApp>();
  // The pointer shows after at least one fight while the guide's progress is still 0. In any other
  // case it is switched off, also when there is no app service.
  const bool show = app && app->FightTimes() >= 1 && app->TalentHandGuideProg() == 0;
  if (pointer) pointer->SetActive(show);
  // `show` can be true only with an app, so no further null test is needed. The call is made even
  // when no pointer object is set.
  if (show) app->TalentHandGuide(1);
}

// Resumes the run in the slot already held in `saveNumber`. The settings are completed before
// StartGameScene and the change of procedure, because the game scene starts from them. Without run
// settings nothing is changed or started.
void MenuManager::LoadGameAndContinueSave() {
  Singleton* settings = Singleton::Instance();
  if (!settings) {
    engine::Log::Error("MenuManager: no run settings to resume a saved run with");
    return;
  }
  PlayBlip();
  settings->doTutorial = false;
  settings->completedTutorial = true;
  settings->loadSave = true;
  // The slot's loader restores the run variant.
  settings->runType = nullptr;
  Singleton::StartGameScene();
  if (IApp* app = Get<IApp>())
    app->ChangeProcedure("Game");
  else
    engine::Log::Warn("MenuManager: no app service to start the game scene");
}

// Looks at slot 0 alone. A failed query counts as no save, so AskAndLoad then goes straight to a
// new run without asking or deleting anything.
bool MenuManager::ExistSaveGame() {
  try {
    return engine::SaveFile::Exists(SaveManager::SettingsOf(0));
  } catch (const engine::SaveError& error) {
    engine::Log::Warn(std::string("MenuManager: can't ask for the save of slot 0: ") +
                      error.what());
    return false;
  }
}

// The service pointers and event subscriptions are not listed, since OnFirstFrame and OnEnable
// fill them while the game runs.
void MenuManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mainAnimator", mainAnimator);
  engine::Field(v, "tovikanButton", tovikanButton);
  engine::Field(v, "continueButton", continueButton);
  engine::Field(v, "canvasGroup", canvasGroup);
  engine::Field(v, "hand", hand);
  engine::Field(v, "shopBtn", shopBtn);
  engine::Field(v, "signButton", signButton);
  engine::Field(v, "btnTalent", btnTalent);
  engine::Field(v, "btnPrize", btnPrize);
  engine::Field(v, "btnWheel", btnWheel);
  engine::Field(v, "btnQuest", btnQuest);
  engine::Field(v, "taskBtn", taskBtn);
  engine::Field(v, "adDiamondButton", adDiamondButton);
  engine::Field(v, "showGuide", showGuide);
}

}  // namespace game
