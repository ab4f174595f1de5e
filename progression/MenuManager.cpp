#include "progression/MenuManager.h"

#include <any>
#include <string>
#include <utility>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "presentation/SoundManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

namespace {
const engine::ContentName kMenuBlip{engine::ContentKind::Sound, "menuBlip"};
// TODO(main-menu window): open UIMainMenu by its class once the window exists.
const engine::ContentName kMainMenuWindow{engine::ContentKind::WindowTemplate,
                                          "Prefabs/UI/UIMainMenu.prefab",
                                          engine::ContentStatus::NotMadeYet};
const engine::ContentName kSaveMenuWindow{engine::ContentKind::WindowTemplate,
                                          "Prefabs/UI/UISave.prefab"};
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.333f;

template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

void PlayBlip() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kMenuBlip);
}

// Opens a window by its template name; false when it did not open (the window manager logs
// why; `what` names the window when there is none).
bool OpenWindow(const engine::ContentName& window, engine::MessageArgs args, const char* what) {
  IUI* ui = Get<IUI>();
  if (!ui) {
    engine::Log::Warn(std::string("MenuManager: no window manager; ") + what + " can't open");
    return false;
  }
  engine::UIOpenParams params;
  params.name = window.c_str();
  return ui->OpenWindow(std::move(params), std::move(args)) != 0;
}
}  // namespace

PD_REGISTER_COMPONENT(MenuManager) {
  engine::TypeRegistry::Method<MenuManager>("OpenSaveMenuManager",
                                            &MenuManager::OpenSaveMenuManager);
}

void MenuManager::LoadNewGame() {
  try {
    engine::SaveFile::Delete(SaveManager::SettingsOf(0));
  } catch (const engine::SaveError& error) {
    engine::Log::Error(std::string("MenuManager: the save of slot 0 stays: ") + error.what());
  }
  if (IAnalysis* analysis = Get<IAnalysis>()) analysis->TutorialEvent("Start_Game");
  PlayBlip();
  if (Singleton* settings = Singleton::Instance()) {
    settings->ironMan = false;
    settings->completedTutorial = false;
    settings->loadSave = false;
    settings->doTutorial = true;
    settings->doUITutorial = true;
    settings->saveNumber = Singleton::GetLowestSave();
  } else {
    engine::Log::Warn("MenuManager: no run settings; the new run keeps no choices");
  }
  OpenWindow(kMainMenuWindow, {std::any(0), std::any(0)}, "the main-menu window");
}

void MenuManager::OpenSaveMenuManager() {
  PlayBlip();
  // A title faded out over nothing would leave an empty screen.
  if (OpenWindow(kSaveMenuWindow, {}, "the slot menu")) FadeTo(0, kFadeOutSeconds);
}

void MenuManager::FadeIn() { FadeTo(1, kFadeInSeconds); }

void MenuManager::FadeTo(float alpha, float seconds) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // A fade out still running when the covering window closes must not win over the fade in.
  engine::KillTweens(group);
  engine::TweenAlpha(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
      seconds);
}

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

bool MenuManager::ExistSaveGame() {
  try {
    return engine::SaveFile::Exists(SaveManager::SettingsOf(0));
  } catch (const engine::SaveError& error) {
    engine::Log::Warn(std::string("MenuManager: can't ask for the save of slot 0: ") +
                      error.what());
    return false;
  }
}

void MenuManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "canvasGroup", canvasGroup);
}

}  // namespace game
