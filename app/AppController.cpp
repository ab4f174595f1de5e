/*
 * Keeps the player's currencies, counters and records in memory, backed by two stores: the save
 * file for diamonds, tickets, records and launch counts, and the preferences for play time, fights
 * and guide progress. Awake loads them and Start then brings up the toast window, the procedures
 * and the shared assets, ending with the launch count. Changes follow one pattern: update the
 * member, store it, then publish events, so listeners see the new value. Runs and scene changes go
 * through the procedure machine that Start creates, and until then a change of procedure is only
 * logged.
 */
#include "app/AppController.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/Boot.h"
#include "app/ContentProblem.h"
#include "app/EventDiamond.h"
#include "app/EventPassOneDay.h"
#include "app/EventTick.h"
#include "app/GameConst.h"
#include "app/GlobalCoroutine.h"
#include "app/GoldEvent.h"
#include "app/IAnalysis.h"
#include "app/IDaily.h"
#include "app/IGuide.h"
#include "app/IHardModeCheck.h"
#include "app/IPrize.h"
#include "app/IQuest.h"
#include "app/IRunSettings.h"
#include "app/Loading.h"
#include "app/NotAvailable.h"
#include "app/PlayerNotices.h"
#include "app/ProcedureConst.h"
#include "app/ProcedureOwner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "framework/ExtraTime.h"
#include "framework/IAssetKit.h"
#include "framework/IUI.h"
#include "framework/UIAnswerWindow.h"

namespace game {

namespace {
// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextPreferencesDamaged{engine::ContentKind::TextKey,
                                                  "preferencesDamaged"};
const engine::ContentName kTextCurrenciesDamaged{engine::ContentKind::TextKey, "currenciesDamaged"};

constexpr const char* kChannel = engine::EventBus::kDefaultChannel;

// The title screen's window, named here because its class lives above this layer.
constexpr const char* kMainMenuWindow = "UIMainMenu";

// The sign-in and prize package windows, opened by their templates' names from below their
// classes' layer.
const engine::ContentName kDailyWindow{engine::ContentKind::WindowTemplate,
                                       "Prefabs/UI/UIDaily.prefab"};
const engine::ContentName kPrizePackageWindow{engine::ContentKind::WindowTemplate,
                                              "Prefabs/UI/UIPrizePackage.prefab"};
// The toast window, opened by its template name because its class lives above this layer.
const engine::ContentName kToastWindow{engine::ContentKind::WindowTemplate,
                                       "Prefabs/UI/UIPopTip.prefab"};

// Named like a window template, so the content check finds it the same way.
const engine::ContentName kProcedures{engine::ContentKind::WindowTemplate,
                                      AppController::kProceduresPrefab};
const engine::ContentName kEnemyBox{engine::ContentKind::WindowTemplate,
                                    AppController::kEnemyBoxPrefab};

// A shared asset of the start step. One that can't be loaded leaves its feature out (logged,
// naming the file) rather than stopping the start: the title must still be reached.
template <class T>
engine::Task<std::shared_ptr<T>> LoadShared(IAssetKit* kit, std::string file, const char* what) {
  std::shared_ptr<T> asset;
  // This reason stands when the load returns null without throwing; an exception replaces it with
  // its own text.
  std::string why = file + " is not " + what;
  try {
    asset = co_await kit->LoadAsync<T>(file);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!asset)
    engine::Log::Error("AppController: " + file + " can't be loaded (" + why +
                       "); the game goes on without it");
  co_return asset;
}

// Null while there is no service core; Send then drops its event and Awake skips its subscription.
engine::EventBus* Bus() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? &core->Events() : nullptr;
}

template <class P>
void Send(const P& payload) {
  if (engine::EventBus* bus = Bus()) bus->Publish(kChannel, payload);
}

// Keeps the preference and reports a write that failed; the value stays in memory.
void SavePreferences() {
  if (!engine::Preferences::Shared().Save())
    engine::Log::Error("AppController: the preferences could not be written");
}

}  // namespace

AppController::AppController() = default;

AppController::~AppController() = default;

// Later code tests each of these for null before use. Only a missing asset kit stops the start;
// without one of the others its feature is left out.
void AppController::Inject(engine::Injector& in) {
  in(_assetKit, "_assetKit");
  in(_ui, "_ui");
  in(_daily, "_daily");
  in(_quest, "_quest");
  in(_analysis, "_analysis");
  in(_prize, "_prize");
}

// Failures are logged and not passed on. Callers change their member first, so after a failed
// write the new value lasts for this session only.
template <class T>
void AppController::Store(const std::string& key, const T& value) {
  // Read again and written back whole, so that keys others keep in the same file survive.
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    file.Set(key, value);
    file.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error("AppController: '" + key + "' could not be stored: " + e.what());
  }
}

void AppController::Awake() {
  if (engine::EventBus* bus = Bus())
    m_passOneDay = bus->Subscribe<EventPassOneDay>(
        kChannel, [this](const EventPassOneDay&) { OnPassOneDay(); });

  engine::Preferences& prefs = engine::Preferences::Shared();
  if (!prefs.TakeMovedAside().empty()) PlayerNotices::Add(kTextPreferencesDamaged.c_str());
  m_gamingLifeTime = prefs.GetFloat(LIFETIME_KEY, 0);
  m_talentHandGuideProg = prefs.GetInt(TALENT_GUIDE_KEY, 0);
  m_fightTimes = prefs.GetInt(FIGHT_TIEMS_KEY, 0);
  try {
    engine::SaveFile file = engine::SaveFile::Open();
    m_diamond = file.Get<int32_t>(DIAMOND_KEY, 0);
    m_adTicket = file.Get<int32_t>(AD_TICKET_KEY, 0);
    m_adDiamondTimes = file.Get<int32_t>(AD_DIAMOND_TIMES_KEY, 0);
    m_runTypeRecord = file.Get<std::map<int32_t, int64_t>>(RUNTYPE_RECORD_KEY, {});
  } catch (const engine::SaveError& e) {
    // The player keeps playing from the defaults and is told; the damaged file is kept under a
    // dated name, so the next store starts a fresh file instead of writing over it.
    engine::Log::Error(std::string("AppController: the stored currencies could not be read, "
                                   "starting from none: ") +
                       e.what());
    // Only a damaged file is moved aside; for other errors it stays where it is. The player's
    // notice is added in both cases.
    if (e.kind() == engine::SaveError::Kind::Damaged) {
      // Moving the file can fail too, and that error must not leave Awake and break the start.
      try {
        engine::SaveFile::MoveAside({}, engine::SaveFile::Clock::now());
      } catch (const engine::SaveError& aside) {
        engine::Log::Error(std::string("AppController: ") + aside.what());
      }
    }
    PlayerNotices::Add(kTextCurrenciesDamaged.c_str());
  }
}

engine::Task<void> AppController::Start() {
  // Each wait below may end after this service is gone, so this is tested after every one of them,
  // before a member is touched.
  std::weak_ptr<int> alive = m_alive;
  if (_ui) {
    engine::UIOpenParams toast;
    toast.name = kToastWindow.str();
    // It stays open for the whole process; a window that can't open is logged by the manager,
    // and the game goes on without toasts.
    co_await _ui->OpenWindowAsync(std::move(toast), {});
    if (alive.expired()) co_return;
  } else {
    engine::Log::Error("AppController: no window manager, so no toast window");
  }
  // Not waited for, so the title doesn't depend on when or whether the time arrives.
  ExtraTime::SyncTime(3).Forget();
  if (!_assetKit) throw std::runtime_error("AppController: no asset kit to load its templates");
  IAssetKit* kit = _assetKit;
  engine::Task<std::shared_ptr<engine::Template>> load =
      kit->LoadAsync<engine::Template>(kProcedures.str() + ".json");
  std::shared_ptr<engine::Template> procedures;
  std::string why = std::string(kProceduresPrefab) + " is not a template";
  try {
    procedures = co_await std::move(load);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (alive.expired()) co_return;
  if (!procedures) {
    // Without its procedures the game has no way to the title: it stops with the problem
    // listed, as for a title that can't be loaded.
    engine::Engine::Get().QuitWithFailure(ContentProblem::Line(kProcedures.str() + ".json") +
                                          "; nothing to play");
    // Thrown as well as asking the engine to quit, so that the rest of the start, which needs the
    // template, doesn't run.
    throw std::runtime_error(why);
  }
  std::shared_ptr<engine::Template> box =
      co_await LoadShared<engine::Template>(kit, kEnemyBox.str() + ".json", "a template");
  if (alive.expired()) co_return;
  // May be null: LoadShared has logged the reason and the start goes on.
  m_enemyBoxPrefab = std::move(box);

  Boot* boot = GlobalCoroutine::Coroutine.Get();
  engine::GameObject* owner = engine::Instantiate(*procedures, std::nullopt, std::nullopt,
                                                  boot ? boot->gameObject()->transform() : nullptr);
  m_procedureOwner = owner ? owner->GetComponent<ProcedureOwner>() : nullptr;
  // Catches both a failed instantiation and an object without the component, so the owner is known
  // to exist further down.
  if (!m_procedureOwner) {
    engine::Engine::Get().QuitWithFailure(std::string(kProceduresPrefab) +
                                          " holds no ProcedureOwner; nothing to play");
    throw std::runtime_error(std::string(kProceduresPrefab) + " holds no ProcedureOwner");
  }
  // Under a Boot the procedures live as long as its object. Without one they have no parent and
  // must be kept through scene changes themselves, or the first new scene would take the procedure
  // machine away.
  if (!boot) owner->DontDestroyOnLoad();

  std::shared_ptr<engine::SpriteAtlas> wheel = co_await LoadShared<engine::SpriteAtlas>(
      kit, std::string(kWheelAtlas) + ".atlas", "a sprite atlas");
  if (alive.expired()) co_return;
  m_wheelAtlas = std::move(wheel);
  // Comes before SetFirstEnterStatus because the check reads the launch count. In the other order
  // a first launch would already read 1, and the sign-in window would open for a new player.
  DailyCheck().Forget();
  SetFirstEnterStatus();
}

engine::Task<void> AppController::DailyCheck() {
  if (FirstEnterGame()) co_return;
  if (_daily && _daily->TodayCanCollect())
    co_await UIAnswerWindow<bool>::OpenSync(kDailyWindow.str(), {}, true);
}

std::shared_ptr<engine::Sprite> AppController::DailySprite(const std::string& name) {
  return Icon("sprites/daily_" + name + ".png#sprite");
}

std::shared_ptr<engine::Sprite> AppController::GetShopSprite(const std::string& icon) {
  return Icon("sprites/shop_" + icon + ".png#sprite");
}

// Null when the asset is missing or isn't a sprite. The set of missing paths makes the warning
// appear once per path, however often a window asks: for the shop icon "gem" that path is
// "sprites/shop_gem.png#sprite".
std::shared_ptr<engine::Sprite> AppController::Icon(const std::string& path) {
  engine::AssetLoadResult loaded = engine::AssetDatabase::TryLoad(path);
  auto sprite = std::dynamic_pointer_cast<engine::Sprite>(loaded.asset);
  if (!sprite && m_missingIcons.insert(path).second)
    engine::Log::Warn("AppController: no icon " + path + "; the template's picture stays" +
                      (loaded.error.empty() ? "" : ": " + loaded.error));
  return sprite;
}

bool AppController::FirstEnterGame() {
  try {
    return engine::SaveFile::Open().Get<int32_t>(APP_OPEN_COUNT_KEY, 0) == 0;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AppController: the launch count could not be read: ") +
                       e.what());
    // An unreadable count is treated as a returning player, so DailyCheck may still offer the
    // sign-in window.
    return false;
  }
}

// True until SetFristUseRole2 has stored false; a missing key or a failed read also gives true.
bool AppController::FristUseRole2() {
  try {
    return engine::SaveFile::Open().Get<bool>(FRIST_USED_ROLE2_KEY, true);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AppController: '") + FRIST_USED_ROLE2_KEY +
                       "' could not be read: " + e.what());
    return true;
  }
}

void AppController::SetFristUseRole2(bool) { Store(FRIST_USED_ROLE2_KEY, false); }

// Counts the present launch: a missing key reads 0 and stores 1, and the next launch stores 2, the
// value for which the analysis service sends its event.
void AppController::SetFirstEnterStatus() {
  int32_t count = 1;
  try {
    count = engine::SaveFile::Open().Get<int32_t>(APP_OPEN_COUNT_KEY, 0) + 1;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AppController: the launch count could not be read: ") +
                       e.what());
  }
  Store(APP_OPEN_COUNT_KEY, count);
  if (_analysis) _analysis->ApplicationStart(count);
}

ProcedureOwner* AppController::GetProcedureOwner() { return m_procedureOwner.Get(); }

std::string AppController::SceneProblemLine(const std::string& sceneName) {
  return ContentProblem::Line("scenes/" + sceneName + ".json");
}

// The name is taken by value because the task outlives the call. On success the loading screen is
// left as it is; closing it is not done here.
engine::Task<void> AppController::LoadScene(std::string sceneName) {
  Loading::Show();
  const bool loaded = co_await engine::LoadSceneAsync(sceneName);
  if (!loaded) {
    // The player is told on screen; the title itself has nothing to go back to, so the game
    // stops with the problem listed, as for a first scene that can't be loaded.
    const std::string line = SceneProblemLine(sceneName);
    engine::Log::Error("AppController: " + line);
    if (sceneName == ProcedureConst::MainMenu) {
      engine::Engine::Get().QuitWithFailure("the title " + line + "; nothing to play");
    } else if (!Loading::ShowProblem(line, [this] { ChangeProcedure(ProcedureConst::MainMenu); })) {
      engine::Log::Error("AppController: no loading screen to tell the player");
    }
    // Thrown after the player has been told, so that whoever waits for the scene doesn't carry on
    // without it.
    throw std::runtime_error(line);
  }
  engine::Log::Info("Scene " + sceneName + " loaded");
}

void AppController::ChangeProcedure(const std::string& procedureName) {
  if (ProcedureOwner* owner = GetProcedureOwner()) {
    owner->machine().ChangeState(procedureName);
  } else {
    engine::Log::Error("AppController: no procedure owner yet, so no change to " + procedureName);
  }
}

void AppController::StartGame(std::shared_ptr<RunType> defaultRunType, int32_t characterNumber,
                              int32_t costumeNumber) {
  ToStartGame(std::move(defaultRunType), characterNumber, costumeNumber, false);
}

void AppController::ToStartGame(std::shared_ptr<RunType> defaultRunType, int32_t characterNumber,
                                int32_t costumeNumber, bool skipTutorialWelcome) {
  IRunSettings* settings = IRunSettings::Registered();
  if (!settings) {
    engine::Log::Error("AppController: no run settings, so no run starts");
    return;
  }
  settings->SetSkipTutorialWelcome(skipTutorialWelcome);
  m_fightTimes += 1;
  engine::Preferences::Shared().SetInt(FIGHT_TIEMS_KEY, m_fightTimes);
  SavePreferences();
  settings->ClearClickBlocks();
  if (_analysis) _analysis->TutorialEvent("GO_Adventure");
  // The argument is only a default: a run type already chosen in the settings is kept.
  if (!settings->HasRunType()) settings->GiveRunType(std::move(defaultRunType));
  if ((characterNumber != 0 || costumeNumber != 0) && settings->IsDemo()) {
    // Counted all the same: the player did press start.
    LogNotAvailable("the title screen's demo pop-ups");
    return;
  }
  // Must come before the change to the game procedure, which would otherwise start on the settings
  // of the run before.
  settings->BeginNewRun(characterNumber, costumeNumber);
  if (_ui)
    _ui->SendMessage(kMainMenuWindow, "Close");
  else
    engine::Log::Error("AppController: no window manager to close the main menu");
  ChangeProcedure(ProcedureConst::Game);
}

// Publishes the balance less the temporary amount: with 100 held and 30 set aside, listeners get
// 70. The stored balance stays 100.
void AppController::PublishDiamond() { Send(EventDiamond{m_diamond - m_tempDiamond}); }

// The sum has no lower limit here, so a caller passing a negative count must know that the balance
// covers it. Listeners get the new balance first and then the change itself, marked 0 for diamonds
// where AddADTicket sends 1.
void AppController::AddDiamond(int32_t cnt) {
  m_diamond += cnt;
  Store(DIAMOND_KEY, m_diamond);
  PublishDiamond();
  Send(GoldEvent{cnt, 0});
}

// Lives in memory only; neither the save file nor the balance changes.
void AppController::SetTempDiamond(int32_t remainDa) {
  m_tempDiamond = remainDa;
  PublishDiamond();
}

void AppController::UseAdToAddDiamond() {
  m_adDiamondTimes += 1;
  Store(AD_DIAMOND_TIMES_KEY, m_adDiamondTimes);
}

void AppController::AddADTicket(int32_t cnt) {
  m_adTicket += cnt;
  Store(AD_TICKET_KEY, m_adTicket);
  Send(EventTick{m_adTicket});
  Send(GoldEvent{cnt, 1});
}

// The ticket is gone and stored before true is returned, so the caller then owes the reward;
// AdButton passes the answer on as its coupon flag. No GoldEvent is sent for a ticket spent.
bool AppController::UseADTicket() {
  if (m_adTicket < 1) return false;
  m_adTicket -= 1;
  Store(AD_TICKET_KEY, m_adTicket);
  Send(EventTick{m_adTicket});
  return true;
}

void AppController::TalentHandGuide(int32_t guideId) {
  m_talentHandGuideProg = guideId;
  engine::Preferences::Shared().SetInt(TALENT_GUIDE_KEY, guideId);
  SavePreferences();
}

// Starts the day's count again; UseAdToAddDiamond raises it.
void AppController::OnPassOneDay() {
  m_adDiamondTimes = 0;
  Store(AD_DIAMOND_TIMES_KEY, 0);
}

// Adds the time since the last call. With the stamp at 100 and the clock at 110.7, play time grows
// by 10.7 and the quests get 10. The stamp moves on even when game is false, so time spent outside
// a run isn't counted as play time by the next call.
void AppController::SaveLifeTime(bool game) {
  const double now = engine::Time::time();
  const double elapsed = now - m_lastSaveTimeStamp;
  if (elapsed < 0) {
    // Measuring starts again from the present time; otherwise later calls would fail the same way
    // until the clock passed the old stamp.
    m_lastSaveTimeStamp = now;
    engine::Log::Error("passtime<0");
    return;
  }
  if (game) {
    m_gamingLifeTime += static_cast<float>(elapsed);
    engine::Preferences::Shared().SetFloat(LIFETIME_KEY, m_gamingLifeTime);
    SavePreferences();
  }
  if (_quest) _quest->AddGameTime(static_cast<int>(elapsed));
  m_lastSaveTimeStamp = now;
}

void AppController::ClearLifeTime() {
  m_gamingLifeTime = 0;
  // Moved along with the total, or the next save would add back time from before the clearing.
  m_lastSaveTimeStamp = engine::Time::time();
  engine::Preferences::Shared().SetFloat(LIFETIME_KEY, 0);
  SavePreferences();
}

// 0 stands for no record yet, which SetRunTypeRecord relies on.
int64_t AppController::GetRunTypeRecord(RunTypeMenu runTypeMenu) {
  const auto found = m_runTypeRecord.find(static_cast<int32_t>(runTypeMenu));
  return found == m_runTypeRecord.end() ? 0 : found->second;
}

void AppController::SetRunTypeRecord(RunTypeMenu runTypeMenu, int64_t time) {
  const int64_t current = GetRunTypeRecord(runTypeMenu);
  // Stores a first time or a shorter one: against a record of 300, 280 replaces it while 300 and
  // 320 are ignored.
  if (current != 0 && !(current > 0 && time < current)) return;
  m_runTypeRecord[static_cast<int32_t>(runTypeMenu)] = time;
  Store(RUNTYPE_RECORD_KEY, m_runTypeRecord);
}

void AppController::CheckReturnPrompts() { ReturnPrompts().Forget(); }

// Runs the prompts one after another, each waiting for the answer of the one before, so that they
// don't cover each other.
engine::Task<void> AppController::ReturnPrompts() {
  // The prize package window's answer: 0 when closed, 1 when the player chose its main button.
  int32_t result = 0;
  // For whole numbers this means at least the cost: were the cost 50, an amount of 50 passes and
  // 49 doesn't.
  if (_prize && !_prize->IsSkinUnlock(GameConst::Tote1LockKey) &&
      _prize->GetPrizeAmount() > GameConst::TOTE_UNLOCK_PRIZE_COST - 1)
    result = co_await UIAnswerWindow<int32_t>::OpenSync(kPrizePackageWindow.str(), {}, 0);
  // A menu scene without its unlock check shows no unlock window; the prompts go on.
  bool shown = false;
  if (IHardModeCheck* check = engine::World::FindObjectOfType<IHardModeCheck>())
    shown = co_await check->CheckShowTip();
  // The guide comes only when nothing else claimed the player: no unlock window was shown, and the
  // prize window was either not opened or just closed.
  if (!shown && result == 0) {
    engine::Log::Info("Return prompts: the title screen's talent guide");
    if (ITitleGuide* title = engine::World::FindObjectOfType<ITitleGuide>())
      title->ShowTalentGuide().Forget();
  }
}

}  // namespace game
