#include "windows/UICharacterOpenAnim.h"

#include <any>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IL12N.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/RunType.h"
#include "run/Singleton.h"

namespace game {

PD_REGISTER_WINDOW(UICharacterOpenAnim);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UICharacterOpenAnim::PrefabPath};

constexpr const char* kStandardRunType = "runtypes/Standard.json";
constexpr const char* kTutorialEvent = "start_tutorial";

// Text keys of the window's texts.
constexpr const char* kTitleKey = "intro_title";
constexpr const char* kRole1Key = "intro_role1";
constexpr const char* kRole2Key = "intro_role2";
constexpr const char* kReadyKey = "intro_ready";

// The roles the window introduces; the character numbers of their runs are 0 and 1.
constexpr int32_t kFirstRole = 1;
constexpr int32_t kSecondRole = 2;
// Costume 1 for both roles.
constexpr int32_t kCostume = 1;

void SetShown(engine::GameObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// The run-settings object that carries the choice into the game scene. The main menu holds none
// yet on a first launch, so one is made; it claims the instance and survives the scene load.
Singleton& RunSettings() {
  if (Singleton* settings = Singleton::Instance()) return *settings;
  return *engine::GameObject::Create("Singleton")->AddComponent<Singleton>();
}
}  // namespace

void UICharacterOpenAnim::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_ui, "_ui");
  in(_app, "_app");
  in(_analysis, "_analysis");
  in(_l12N, "_l12N");
}

void UICharacterOpenAnim::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Role1", m_Role1);
  b("m_Role2", m_Role2);
  b("m_BtnReady", m_BtnReady);
  b("m_TxtInfo", m_TxtInfo);
}

void UICharacterOpenAnim::DoAwake() {
  CUIBehaviour::DoAwake();
  m_Standard = engine::AssetDatabase::Load<RunType>(kStandardRunType);
  if (engine::Button* ready = m_BtnReady.Get()) {
    ready->onClick.AddListener([this] { OnReadyClick(); });
    SetText(ready->gameObject(), kReadyKey);
  }
  if (engine::Label* info = m_TxtInfo.Get()) SetText(info->gameObject(), kTitleKey);
  SetText(m_Role1.Get(), kRole1Key);
  SetText(m_Role2.Get(), kRole2Key);
}

void UICharacterOpenAnim::SetText(engine::GameObject* holder, const std::string& key) {
  engine::Label* label = holder ? holder->GetComponentInChildren<engine::Label>(true) : nullptr;
  if (!label) return;
  if (!_l12N) {
    engine::Log::Warn(UIName() + ": no text service; '" + key + "' shows its key");
    label->text = key;
    return;
  }
  label->text = _l12N->GetText(key);
}

void UICharacterOpenAnim::OnMessage(const std::string& name, const engine::MessageArgs& args) {
  CUIBehaviour::OnMessage(name, args);
  if (!args.empty())
    if (const int32_t* role = std::any_cast<int32_t>(&args[0])) _roleId = *role;
  EnterPanel();
}

void UICharacterOpenAnim::EnterPanel() {
  if (_roleId == kSecondRole) {
    SetShown(m_Role1.Get(), false);
    SetShown(m_Role2.Get(), true);
  } else if (_roleId == kFirstRole) {
    if (_analysis)
      _analysis->TutorialEvent(kTutorialEvent);
    else
      engine::Log::Warn(UIName() + ": no analytics service; the tutorial start is not reported");
    SetShown(m_Role1.Get(), true);
    SetShown(m_Role2.Get(), false);
  }
}

void UICharacterOpenAnim::OnReadyClick() {
  if (_roleId == kFirstRole || _roleId == kSecondRole) {
    Singleton& settings = RunSettings();
    if (_roleId == kFirstRole) {
      // The first run is the tutorial run, whatever was chosen before.
      settings.isDemo = false;
      settings.runType = nullptr;
      settings.doTutorial = true;
      settings.doUITutorial = true;
    }
    if (!_app)
      engine::Log::Error(UIName() + ": no app service, so no run starts");
    else if (_roleId == kFirstRole)
      _app->ToStartGame(m_Standard, 0, kCostume, true);
    else
      _app->ToStartGame(m_Standard, 1, kCostume, false);
  }
  Close();
}

}  // namespace game
