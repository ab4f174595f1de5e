/*
 * Runs the panel from which a new run starts: it shows which costumes are locked, opens locks for
 * diamonds or prize tokens, and starts the run. DoAwake fetches the game record and attaches the
 * listeners, DoStart fills the panel from the services, and an open message sets character and
 * skin and passes them to the selector. The selector reports changes through OnChangeCharacter,
 * which decides whether the start button responds. A successful unlock plays the confetti through
 * PlayEffect.
 */
#include "windows/UIMainMenu.h"

#include <any>
#include <stdexcept>

#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IDaily.h"
#include "app/IPrize.h"
#include "app/UseDiamondButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/render/ParticleSystem.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/GameEntity.h"
#include "framework/IEntity.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/LanguageManager.h"
#include "progression/CostumeSelector.h"
#include "progression/MenuManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/RunType.h"
#include "windows/GroupTote1PrizeLock.h"
#include "windows/UIRunTypeMaster.h"

namespace game {

PD_REGISTER_WINDOW(UIMainMenu);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIMainMenu::PrefabPath};
constexpr const char* kStandardRunType = "runtypes/Standard.json";
constexpr const char* kCloseMessage = "Close";
// The prize character goes by two keys: "tote1" towards the prize service and number 1 in the
// selector's character changes. Both constants must keep naming the same character, or the start
// button would follow the wrong lock.
constexpr const char* kPrizeCharacter = "tote1";
constexpr int32_t kPrizeCharacterNumber = 1;

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Toggle(engine::GameObject* object) {
  if (object) object->SetActive(!object->activeSelf());
}

// The won runs of the scene's cross-run progress file; none without one.
int32_t CompletedRuns() {
  const auto* progress = engine::World::FindObjectOfType<MetaProgressSaveManager>();
  return progress ? static_cast<int32_t>(progress->runsCompleted.size()) : 0;
}

bool TutorialShown() {
  try {
    return engine::SaveFile::Open().Get<bool>(UIMainMenu::kTutorialShowKey, false);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UIMainMenu: the run-variant hand's key can't be read: ") +
                       e.what());
    // Counted as shown: a hand that shows again each time is worse than one that never shows.
    return true;
  }
}

void SetTutorialShown() {
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    file.Set(UIMainMenu::kTutorialShowKey, true);
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UIMainMenu: the run-variant hand's key can't be kept: ") +
                       e.what());
  }
}
}  // namespace

UIMainMenu::UIMainMenu() = default;

// Each of the five services is checked before use, so the window still opens without them: a
// missing daily or prize service leaves its lock shown, and a missing analysis service skips the
// events.
void UIMainMenu::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_ui, "_ui");
  in(_daily, "_daily");
  in(_prize, "_prize");
  in(_analysis, "_analysis");
}

void UIMainMenu::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_CostumeSelector", m_CostumeSelector);
  b("m_RunTypeOn", m_RunTypeOn);
  b("m_RunTypeOff", m_RunTypeOff);
  b("m_Mask", m_Mask);
  b("m_BtnDAUnlock", m_BtnDAUnlock);
  b("m_TxtAmount", m_TxtAmount);
  b("m_GroupLock", m_GroupLock);
  b("m_GroupLockDaily", m_GroupLockDaily);
  b("m_DailyUnlock", m_DailyUnlock);
  b("m_GroupTote1PrizeLock", m_GroupTote1PrizeLock);
  b("m_StartButton", m_StartButton);
  b("m_CloseButton", m_CloseButton);
  b("m_ConfettiBlastRainbow", m_ConfettiBlastRainbow);
  b("m_TutorialHand", m_TutorialHand);
}

void UIMainMenu::DoAwake() {
  CUIBehaviour::DoAwake();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  // With no service core, no store or an unreadable record, _gameEntity stays null, which
  // RefreshLocks reads as the diamond costume being locked.
  if (IEntity* store = core ? core->Get<IEntity>() : nullptr) {
    try {
      _gameEntity = store->Get<GameEntity>();
    } catch (const std::runtime_error& e) {
      engine::Log::Warn(UIName() + ": the game record can't be read: " + e.what());
    }
  }
  if (engine::Button* on = m_RunTypeOn.Get()) on->onClick.AddListener([this] { RunTypeOnClick(); });
  auto bindOverlay = [](engine::GameObject* overlay, auto action) {
    if (auto* button = overlay ? overlay->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener(action);
  };
  bindOverlay(m_GroupLock.Get(), [this] { OnClickGroupLock1(); });
  if (UseDiamondButton* pay = m_BtnDAUnlock.Get())
    pay->InitInfo(
        GameConst::DA_COST_SKIN1_3, [this] { OnDAUnlockSuc(); }, "");
  bindOverlay(m_GroupLockDaily.Get(), [this] { OnClickGroupDaily(); });
  if (GroupTote1PrizeLock* lock = m_GroupTote1PrizeLock.Get())
    if (engine::Button* button = lock->Button())
      button->onClick.AddListener([this] { OnClickTote1Lock(); });
  _standardRun = engine::AssetDatabase::Load<RunType>(kStandardRunType);
  if (engine::Button* start = m_StartButton.Get())
    start->onClick.AddListener([this] { OnStartClick(); });
  if (engine::Button* close = m_CloseButton.Get()) close->onClick.AddListener([this] { Close(); });
  if (CostumeSelector* selector = m_CostumeSelector.Get()) {
    // Attached here, ahead of DoStart's Setup, so a character change raised during that call
    // already reaches the start button.
    selector->OnChangeCharacter.AddListener([this](int32_t c) { OnChangeCharacter(c); });
    if (!selector->standardRun) selector->standardRun = _standardRun;
  }
}

void UIMainMenu::DoStart() {
  CUIBehaviour::DoStart();
  SetShown(m_TutorialHand.Get(), false);
  RefreshLocks();
  if (CostumeSelector* selector = m_CostumeSelector.Get()) selector->Setup(character, skin);
  const int32_t completed = CompletedRuns();
  // With 0 completed runs neither the run-variant button nor the hand shows. At the first opening
  // with 1 or more the key is absent and reads false, so it is written and the hand appears; at
  // the next one it reads true and only the button shows.
  if (completed >= 1 && !TutorialShown()) {
    // Kept as the hand appears rather than on a tap, so a player who ignores the hand isn't shown
    // it again.
    SetTutorialShown();
    SetShown(m_TutorialHand.Get(), true);
  }
  if (engine::Button* on = m_RunTypeOn.Get()) on->gameObject()->SetActive(completed > 0);
  if (engine::GameObject* root = gameObject())
    if (LanguageManager* language = LanguageManager::main()) language->SetFont(root->transform());
}

void UIMainMenu::OnMessage(const std::string& name, const engine::MessageArgs& args) {
  CUIBehaviour::OnMessage(name, args);
  if (name == kCloseMessage) {
    // Set before Close, since DoDestroy reads it to decide on the fade.
    _noFade = true;
    Close();
    return;
  }
  if (!args.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing, and it matches
    // int32_t exactly. {1, 2} sets character 1 and costume 2; {2} sets character 2 and leaves skin
    // as it was; {int64_t{1}, 2} warns, keeps the character and still takes costume 2.
    const int32_t* c = std::any_cast<int32_t>(&args[0]);
    const int32_t* s = args.size() > 1 ? std::any_cast<int32_t>(&args[1]) : nullptr;
    if (c) character = *c;
    if (s) skin = *s;
    if (!c || (args.size() > 1 && !s))
      engine::Log::Warn(UIName() + ": the open arguments are not a character and a costume number");
  }
  if (CostumeSelector* selector = m_CostumeSelector.Get())
    selector->Setup(character, skin);
  else
    OnChangeCharacter(character);
}

void UIMainMenu::RefreshLocks() {
  SetShown(m_GroupLock.Get(), !_gameEntity || !_gameEntity->IsUnlockDACharacter1_3);
  // The daily costume is the day-7 reward of the daily sign-in.
  SetShown(m_GroupLockDaily.Get(), !_daily || _daily->HeroDaily() == 0);
  if (GroupTote1PrizeLock* lock = m_GroupTote1PrizeLock.Get()) {
    lock->gameObject()->SetActive(!_prize || !_prize->IsSkinUnlock(kPrizeCharacter));
    lock->SetAmount(_prize ? _prize->GetPrizeAmount() : 0);
  }
}

void UIMainMenu::OnChangeCharacter(int32_t characterIndex) {
  engine::Button* start = m_StartButton.Get();
  if (!start) return;
  // Characters 0 and 2 can start whatever the prize service says; character 1 stays barred without
  // that service. Going from a locked 1 to 2 turns the button off and then on again.
  if (characterIndex == 0 || characterIndex == 2)
    start->interactable = true;
  else if (characterIndex == kPrizeCharacterNumber)
    start->interactable = _prize && _prize->IsSkinUnlock(kPrizeCharacter);
}

void UIMainMenu::OnStartClick() {
  // The selector starts the run itself, because character and skin hold only the last open
  // arguments: OnChangeCharacter doesn't store a later choice in them.
  if (CostumeSelector* selector = m_CostumeSelector.Get()) {
    selector->StartGame();
    return;
  }
  if (!_app) {
    engine::Log::Error(UIName() + ": no app service, so no run starts");
    return;
  }
  _app->StartGame(_standardRun, character, skin);
}

void UIMainMenu::RunTypeOnClick() {
  SetShown(m_TutorialHand.Get(), false);
  if (_ui)
    _ui->OpenUI<UIRunTypeMaster>();
  else
    engine::Log::Error(UIName() + ": no window manager, so the run-variant window can't open");
}

void UIMainMenu::RunTypeOffClick() {
  SetShown(m_Mask.Get(), false);
  SetShown(m_RunTypeOff.Get(), false);
}

void UIMainMenu::OnClickGroupLock1() {
  if (UseDiamondButton* pay = m_BtnDAUnlock.Get()) Toggle(pay->gameObject());
}

void UIMainMenu::OnDAUnlockSuc() {
  if (_analysis) {
    _analysis->DiamondEvent(GameConst::DA_COST_SKIN1_3, _app ? _app->Diamond() : 0, 2,
                            "Unlock_roleskin3");
    _analysis->CustomEvent("RoleSkin_3");
  }
  if (_gameEntity) _gameEntity->UnlockDACharacter1_3();
  RefreshLocks();
  if (_gameEntity && _gameEntity->IsUnlockDACharacter1_3) {
    // Paid once: the button goes with the lock, so it can't take a second payment.
    if (UseDiamondButton* pay = m_BtnDAUnlock.Get()) pay->gameObject()->SetActive(false);
    PlayEffect();
  }
}

void UIMainMenu::OnClickGroupDaily() { Toggle(m_DailyUnlock.Get()); }

void UIMainMenu::OnClickTote1Lock() {
  GroupTote1PrizeLock* lock = m_GroupTote1PrizeLock.Get();
  if (!_prize || !_prize->TryExchange(kPrizeCharacter, GroupTote1PrizeLock::kCost, true)) return;
  if (lock) lock->gameObject()->SetActive(false);
  // The trade doesn't go through OnChangeCharacter, so the button must be switched on here. That
  // is right for each character the method knows: 0 and 2 may start anyway, and 1 has just been
  // unlocked.
  if (engine::Button* start = m_StartButton.Get()) start->interactable = true;
  PlayEffect();
}

void UIMainMenu::PlayEffect() {
  // An older routine left running would hide the confetti in the middle of the new burst: with a
  // duration of 2 seconds and a second unlock after 1, it would switch the object off at 2 instead
  // of 3.
  engine::Scheduler::Stop(_playEffectCoroutine);
  if (engine::ScriptHost* h = host()) _playEffectCoroutine = h->StartRoutine(PlayerEffect());
}

engine::Routine UIMainMenu::PlayerEffect() {
  engine::ParticleSystem* confetti = m_ConfettiBlastRainbow.Get();
  if (!confetti) co_return;
  confetti->gameObject()->SetActive(true);
  confetti->Play();
  const float seconds = confetti->duration;
  // The confetti may go during the wait, so the raw pointer isn't used after it; the reference is
  // asked again and checked for null.
  const engine::Ref<engine::ParticleSystem> kept(confetti);
  co_await engine::WaitSeconds{seconds};
  if (engine::ParticleSystem* c = kept.Get()) c->gameObject()->SetActive(false);
}

void UIMainMenu::DoDestroy() {
  CUIBehaviour::DoDestroy();
  // Stopped here so the routine can't resume after the window it belongs to has gone.
  engine::Scheduler::Stop(_playEffectCoroutine);
  if (!_noFade)
    if (MenuManager* title = engine::World::FindObjectOfType<MenuManager>()) title->FadeIn();
}

}  // namespace game
