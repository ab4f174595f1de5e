#include "progression/MenuManager.h"

#include <any>
#include <string>

#include "app/IAnalysis.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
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

template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}
}  // namespace

PD_REGISTER_COMPONENT(MenuManager) {}

void MenuManager::LoadNewGame() {
  try {
    engine::SaveFile::Delete(SaveManager::SettingsOf(0));
  } catch (const engine::SaveError& error) {
    engine::Log::Error(std::string("MenuManager: the save of slot 0 stays: ") + error.what());
  }
  if (IAnalysis* analysis = Get<IAnalysis>()) analysis->TutorialEvent("Start_Game");
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kMenuBlip);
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
  IUI* ui = Get<IUI>();
  if (!ui) {
    engine::Log::Warn("MenuManager: no window manager; the main-menu window can't open");
    return;
  }
  engine::UIOpenParams params;
  params.name = kMainMenuWindow.c_str();
  ui->OpenWindow(std::move(params), {std::any(0), std::any(0)});
}

}  // namespace game
