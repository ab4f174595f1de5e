// The run director's end of a run: the death check, the revives, the run record and the ways out.
#include <algorithm>
#include <any>
#include <string>

#include "app/IAD.h"
#include "app/IApp.h"
#include "app/Loading.h"
#include "backpack/ItemAreaSearch.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/Image.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/SoundManager.h"
#include "progression/MenuManager.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "progression/TutorialManager.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "run/UIADGameEnd.h"
#include "run/UIADRevive.h"

namespace game {

namespace {

// The failure form of the run-end window; the win walk opens the win form.
constexpr int kGameEndAfterDeath = 0;
// The two forms of the revive window.
constexpr int kFreeRevive = 1;
constexpr int kPaidRevive = 0;

const engine::ContentName kDieState{engine::ContentKind::AnimatorState, "Player_Die"};
const engine::ContentName kIdleState{engine::ContentKind::AnimatorState, "Player_Idle"};
const engine::ContentName kFadeOutState{engine::ContentKind::AnimatorState, "fadeOut"};
const engine::ContentName kDieSound{engine::ContentKind::Sound, "player_die"};
const engine::ContentName kGameOverSong{engine::ContentKind::Sound, "game_over"};
const engine::ContentName kRoamingSong{engine::ContentKind::Sound, "roaming_1"};

template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

template <class E>
std::string MemberName(E value) {
  const std::string* name = EnumInfoOf(static_cast<E*>(nullptr)).NameOf(static_cast<int>(value));
  return name ? *name : std::string();
}

// Marks a slot's file as recorded. A slot without a file gets none: a file holding only this
// flag would be listed by the slot menu and skipped by the search for a free slot for ever.
void MarkSlotRecorded(int slot) {
  const engine::SaveSettings settings = SaveManager::SettingsOf(slot);
  try {
    if (!engine::SaveFile::Exists(settings)) return;
    engine::SaveFile file = engine::SaveFile::Open(settings);
    file.Set("analyticsSent", true);
    file.Commit();
  } catch (const engine::SaveError& error) {
    engine::Log::Error(std::string("GameManager: the run record mark was not written: ") +
                       error.what());
  }
}

// What the ways out of a run share: no store description, no run-end window, no song, the
// tutorial behind the player, no resume, and the save of the run being left goes. The window
// manager outlives the scene, so a run-end window left open would lie over the next screen.
void LeaveRun() {
  if (IUI* ui = Get<IUI>()) {
    ui->CloseUI("UIStoreDescription");
    for (uint64_t id : ui->FindUI("UIADGameEnd"))
      if (auto* end = ui->GetUI<UIADGameEnd>(id)) end->CloseForLeaving();
    ui->CloseUI("UIADGameEnd");
  }
  if (SoundManager* sound = SoundManager::main()) sound->StopAllSongs();
  Singleton* settings = Singleton::Instance();
  if (!settings) {
    engine::Log::Warn("GameManager: no run settings; the run is left without deleting a save");
    return;
  }
  settings->completedTutorial = true;
  settings->loadSave = false;
  SaveManager::DeleteSave(settings->saveNumber);
}

// Waits, frame by frame, for the main menu's title screen and starts a new run from it. It
// touches nothing of the game scene, which is gone by then.
engine::Task<void> NewGameOnceTheMenuIsUp() {
  co_await engine::WaitUntilAsync([] { return engine::World::FindObjectOfType<MenuManager>(); });
  if (MenuManager* menu = engine::World::FindObjectOfType<MenuManager>()) menu->LoadNewGame();
}

// The buttons of the lost run's screen call these by name.
[[maybe_unused]] const bool kRunEndButtons = [] {
  engine::TypeRegistry::Method<GameManager>("Retry", &GameManager::Retry);
  engine::TypeRegistry::Method<GameManager>("GotoMainMenu", &GameManager::GotoMainMenu);
  return true;
}();

}  // namespace

// ---- The death check and the revives ----

bool GameManager::CheckPlayerDeath() {
  if (dead) return false;
  if (_Reviving) {
    if (!ReviveWindowOpen()) {
      // A window gone without an answer (a missing template, an ad error) would otherwise
      // freeze the run: it counts as a decline, and the next frame's check ends the run.
      engine::Log::Warn("GameManager: the revive window is gone without an answer; declined");
      ReviveEnd(false, false);
    }
    return true;
  }
  if (!player) player = engine::World::FindObjectOfType<Player>();
  const Status* status = player ? player->stats.Get() : nullptr;
  if (!status || status->health >= 1) return false;
  // Effects still resolving may heal the player or end the fight, so the verdict waits for them.
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (gameFlowManager && gameFlowManager->isCheckingEffects) return false;
  if (player->ADReviveTimes >= 1) {
    OfferRevive(kFreeRevive);
    return true;
  }
  if (player->ReviveTimes >= 1) {
    OfferRevive(kPaidRevive);
    return true;
  }
  LoseRun();
  return false;
}

void GameManager::OfferRevive(int form) {
  _Reviving = true;
  reviveWindow_ = 0;
  IUI* ui = Get<IUI>();
  if (!ui) return;
  reviveWindow_ = ui->OpenUI<UIADRevive>({std::any(form)});
}

bool GameManager::ReviveWindowOpen() {
  IUI* ui = Get<IUI>();
  if (!ui || reviveWindow_ == 0) return false;
  const std::vector<uint64_t> open = ui->FindUI("Prefabs/UI/UIADRevive");
  return std::find(open.begin(), open.end(), reviveWindow_) != open.end();
}

void GameManager::ReviveEnd(bool freeRevive, bool revive) {
  if (!_Reviving) {
    engine::Log::Warn("GameManager: a revive answer came while no revive was offered; ignored");
    return;
  }
  if (Player* p = player.Get()) p->ReviveEnd(freeRevive, revive);
  _Reviving = false;
  reviveWindow_ = 0;
}

engine::Routine GameManager::ReviveLive() {
  co_await engine::WaitSeconds{2};
  if (playerAnimator) playerAnimator->Play(kIdleState);
  if (Player* p = player.Get()) p->ReviveEnd(true, false);
  _Reviving = false;
}

void GameManager::LoseRun() {
  if (hideDescription) hideDescription();
  IUI* ui = Get<IUI>();
  if (ui) {
    ui->OpenUI<UIADGameEnd>({std::any(kGameEndAfterDeath)});
  } else {
    engine::Log::Info(
        "GameManager: the player died with no window manager running; the run ends "
        "without the game-end window");
  }
  dead = true;
  Singleton* settings = Singleton::Instance();
  if (settings && settings->ironMan) SaveManager::DeleteSave(settings->saveNumber);
  EndRunAnalytics("died");
  if (limitedItemReorganize) FinishLimitedItemSelection();
  if (fadeOut) {
    fadeOut->SetActive(true);
    fadeOut->transform()->SetAsLastSibling();
  }
  engine::Animator* animator = playerAnimator.Get();
  if (!animator)
    if (Player* p = player.Get())
      animator = p->gameObject()->GetComponentInChildren<engine::Animator>();
  if (animator) animator->Play(kDieState);
  if (retryButton) retryButton->SetActive(true);
  if (mainmenuButton) mainmenuButton->SetActive(true);
  if (SoundManager* sound = SoundManager::main()) {
    sound->FadeOutAllSongs();
    sound->PlaySFX(kDieSound);
    StartRoutine(sound->PlaySongSudden2(kGameOverSong.c_str(), 2, false));
  }
  // The backpack sinks behind the fade-out cover.
  if (engine::Transform* inventory = inventoryTransform.Get()) {
    for (auto* sprite : inventory->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
      sprite->sortingOrder = 0;
    for (auto* text : inventory->gameObject()->GetComponentsInChildren<engine::WorldLabel>())
      text->sortingOrder = 0;
  }
  inventoryPhase = InventoryPhase::dead;
  if (rotateButton) rotateButton->SetActive(false);
  if (endTurnButton) endTurnButton->SetActive(false);
}

// ---- The run record ----

void GameManager::EndRunAnalytics(const std::string& outcome) {
  Singleton* settings = Singleton::Instance();
  AnalyticsManager* record = analyticsManager.Get();
  if ((settings && settings->analyticsSent) || !record) return;
  if (settings) MarkSlotRecorded(settings->saveNumber);
  record->AddItem("versionNumber", tutorialManager ? tutorialManager->versionTextString : "");
  Player* p = player.Get();
  record->AddItem("level", p ? std::to_string(p->level) : "");
  record->AddItem("character", p ? MemberName(p->characterName) : "");
  record->AddItem("runType", settings && settings->runType ? settings->runType->name() : "");
  record->AddItem("runOutcome", outcome);
  record->AddItem("zoneName", dungeonLevel ? MemberName(dungeonLevel->zone) : "");
  record->AddItem("zoneFloor", dungeonLevel ? MemberName(dungeonLevel->currentFloor) : "");
  for (const engine::Ref<Item2>& item : ItemAreaSearch::GetAllItemsInGrid())
    if (item) record->AddItem("itemsHeld", Item2::GetDisplayName(item->gameObject()->name()));
  if (outcome == "died")
    record->AddItem("diedWithEnemies",
                    currentEnemyEncounter + " " + std::to_string(currentHealthAmount));
  record->FlushGameData();
}

// ---- Leaving the run ----

void GameManager::Retry() {
  LeaveRun();
  Loading::Show();
  // Straight to the scene, past the procedures: the new scene makes a new run director and run.
  if (!engine::SceneManager::LoadScene("Game"))
    engine::Log::Error("GameManager: the scene \"Game\" can't be loaded; the retry stops here");
  if (SoundManager* sound = SoundManager::main()) sound->PlaySongSudden(kRoamingSong, 0);
}

void GameManager::GotoMainMenu() {
  LeaveRun();
  Loading::Show();
  if (app_)
    app_->ChangeProcedure("MainMenu");
  else
    engine::Log::Error("GameManager: no app service; the main menu can't be reached");
  if (IAD* ad = Get<IAD>()) ad->ShowInterstitialAD("InstAdGameEnd");
}

engine::Task<void> GameManager::GotoNewGame() {
  if (Singleton* settings = Singleton::Instance()) settings->doUITutorial = false;
  GotoMainMenu();
  return NewGameOnceTheMenuIsUp();
}

engine::Routine GameManager::ShowFadeOut() {
  if (!fadeOut) co_return;
  fadeOut->SetActive(true);
  if (auto* animator = fadeOut->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* image = fadeOut->GetComponent<engine::Image>()) image->color = {0, 0, 0, 1};
  co_await engine::WaitSeconds{2};
  if (!fadeOut) co_return;
  if (auto* animator = fadeOut->GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->Play(kFadeOutState);
  }
  co_await engine::WaitSeconds{1};
  if (fadeOut) fadeOut->SetActive(false);
}

}  // namespace game
