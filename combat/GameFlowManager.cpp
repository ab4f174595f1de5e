/*
 * Drives a fight as a chain of routines and resolves item and enemy effects in between.
 * StartCombatRoutine runs the first PlayerTurnStart; EndTurnNow switches to EnemyTurn, which goes
 * on to the next PlayerTurnStart or to EndCombat, and OnFrame starts EndCombat when no enemy is
 * left in the player's turn. Events enter through ConsiderAllEffectsPublic, which starts
 * ConsiderAllEffects or queues the request while isCheckingEffects is set. The turn steps wait for
 * that flag to fall, so code that stops this object's routines has to clear it too, or those waits
 * would not end.
 */
#include "combat/GameFlowManager.h"

#include <algorithm>

#include "app/IAnalysis.h"
#include "app/ITalent.h"
#include "backpack/CR8Manager.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/ActionButtonManager.h"
#include "combat/Enemy.h"
#include "dungeon/DungeonLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "items/CauseIndex.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/ManaStone.h"
#include "items/SlidingRune.h"
#include "items/SpecialItem.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/CramButton.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGmb{engine::ContentKind::TextKey, "gmb"};
const engine::ContentName kTextGmet{engine::ContentKind::TextKey, "gmet"};
const engine::ContentName kTextGmpt{engine::ContentKind::TextKey, "gmpt"};

// Content names used here; --check-content looks each one up.
const engine::ContentName kIdleState{engine::ContentKind::AnimatorState, "Player_Idle"};
const engine::ContentName kWinState{engine::ContentKind::AnimatorState, "Player_Win"};
const engine::ContentName kCombatStartSound{engine::ContentKind::Sound, "combat_start"};
const engine::ContentName kBattleSong{engine::ContentKind::Sound, "battle"};
const engine::ContentName kBossBattleSong{engine::ContentKind::Sound, "battle2"};
}  // namespace

using engine::EnumInfo;
using engine::Field;
using engine::FieldVisitor;
using engine::Ref;
using ActionTrigger = Item2::Trigger::ActionTrigger;
using StatusList = std::optional<std::vector<Ref<Status>>>;

namespace {

// The three triggers that CheckConstants queues as a group. It removes waiting requests of these
// kinds before adding a new group, so a trigger added to that group belongs here as well.
bool IsConstantTrigger(ActionTrigger t) {
  return t == ActionTrigger::constant || t == ActionTrigger::constantEarly ||
         t == ActionTrigger::constantClearWhile;
}

// For these two triggers a resolution also looks at who was hit: items respond only if the first
// affected status is the player's, and an enemy's own effects only if it is that enemy's.
bool IsAttackTrigger(ActionTrigger t) {
  return t == ActionTrigger::onTakeDamage || t == ActionTrigger::whenAttacked;
}

// Returns handles instead of raw pointers because callers wait between one enemy and the next. An
// enemy destroyed during such a wait then reads as null and can be skipped.
std::vector<Ref<Enemy>> AllEnemies() {
  std::vector<Ref<Enemy>> out;
  for (Enemy* e : engine::World::FindObjectsOfType<Enemy>()) out.emplace_back(e);
  return out;
}

}  // namespace

PD_REGISTER_COMPONENT(GameFlowManager) {}

GameFlowManager::Consideration::ConsiderationItems::ConsiderationItems(
    std::shared_ptr<Item2::Modifier> modifier_, Ref<Item2> item_)
    : modifier(std::move(modifier_)), item(item_) {}

GameFlowManager::Consideration::Consideration(ActionTrigger trigger_, Ref<Item2> item_,
                                              std::optional<std::vector<Ref<Status>>> stats_)
    : trigger(trigger_), item(item_), stats(std::move(stats_)) {}

GameFlowManager::ItemStatusEffectToApplyAtEndOfQueuedActions::
    ItemStatusEffectToApplyAtEndOfQueuedActions(std::string name_, Ref<Item2> item_,
                                                std::shared_ptr<Item2::Effect> effect_)
    : name(std::move(name_)), item(item_), effect(std::move(effect_)) {}

GameFlowManager::GameFlowManager() = default;
GameFlowManager::~GameFlowManager() = default;

// Combat state is never saved: only the designer template is described, and the phase and
// flags for debugging.
void GameFlowManager::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "manaFlowPrefab", manaFlowPrefab, engine::kNoSave);
  Field(v, "battlePhase", battlePhase, engine::kRunTimeOnly);
  Field(v, "turnNumber", turnNumber, engine::kRunTimeOnly);
  Field(v, "isCheckingEffects", isCheckingEffects, engine::kRunTimeOnly);
  Field(v, "timeToEnd", timeToEnd, engine::kRunTimeOnly);
  Field(v, "InCurse", InCurse, engine::kRunTimeOnly);
}

// The talent service stays null when there is no service core, so code using _talent has to allow
// for that.
void GameFlowManager::OnCreate() {
  _tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _talent = core ? core->Get<ITalent>() : nullptr;
}

void GameFlowManager::OnFirstFrame() {
  queuedConsiderations.clear();
  combatStats.clear();
  gameManager = engine::World::FindObjectOfType<GameManager>();
  player = engine::World::FindObjectOfType<Player>();
  if (Player* p = player.Get())
    playerAnimator = p->gameObject()->GetComponentInChildren<engine::Animator>();
  battlePhase = BattlePhase::outOfBattle;
  if (GameManager* gm = RunDirector(); gm && gm->rotateButton) gm->rotateButton->SetActive(true);
}

GameManager* GameFlowManager::RunDirector() {
  if (!gameManager) gameManager = GameManager::Instance;
  return gameManager.Get();
}

// ---- Combat flow and turn loop ----------------------------------------------------------------

void GameFlowManager::StartCombat() {
  // Stopping the routines can cut a resolution off halfway, and that resolution would then neither
  // clear isCheckingEffects nor empty the queue. Both are reset here, otherwise every request of
  // the new combat would wait behind a resolution that is gone.
  StopAllRoutines();
  isCheckingEffects = false;
  queuedConsiderations.clear();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (IAnalysis* analysis = core ? core->Get<IAnalysis>() : nullptr)
    analysis->TutorialEvent("Enter_Atteck_1");
  StartRoutine(StartCombatRoutine());
}

engine::Routine GameFlowManager::StartCombatRoutine() {
  if (GameManager* gm = RunDirector()) gm->AnalyzeEnemies();
  combatStats.clear();
  turnNumber = 0;
  if (GameManager* gm = RunDirector()) {
    gm->battleSpawnItems = 0;
    gm->rewardItems.clear();
  }
  // No player action is pending yet, so both flags read as done.
  actionPerformed = actionFinished = true;
  if (GameManager* gm = RunDirector()) gm->inventoryPhase = GameManager::InventoryPhase::locked;
  // The phase stays at enemyTurn during the whole set-up. OnFrame acts only in playerTurn, so its
  // check for a fight without living enemies cannot end the combat before the first turn has been
  // prepared.
  battlePhase = BattlePhase::enemyTurn;
  Ref<TutorialManager> tutorial = engine::World::FindObjectOfType<TutorialManager>();
  if (Tote* deck = CarvingDeck()) deck->StartCombat();
  if (CR8Manager* cr8 = EnergyCircuit()) cr8->StartCombat();
  if (GameManager* gm = RunDirector()) {
    gm->RemoveItemsOutsideGrid();
    gm->ShowInventory();
  }
  if (auto* anim = playerAnimator.Get()) anim->Play(kIdleState);
  if (SoundManager* sound = SoundManager::main()) {
    sound->PlaySFX(kCombatStartSound);
    sound->MuteAllSongs();
    GameManager* gm = RunDirector();
    const bool boss =
        gm && gm->dungeonLevel && gm->dungeonLevel->currentFloor == DungeonLevel::Floor::boss;
    sound->PlaySongSudden(boss ? kBossBattleSong : kBattleSong, 0.8f);
  }
  if (GameManager* gm = RunDirector()) gm->Announcement(LanguageManager::TextOf(kTextGmb));
  co_await engine::WaitSeconds{1.0f};
  if (TutorialManager* t = tutorial.Get();
      t && t->tutorialSequence == TutorialManager::TutorialSequence::moveToCombat) {
    t->tutorialSequence = TutorialManager::TutorialSequence::firstCombat;
    if (GameManager* gm = RunDirector()) gm->ShowTapItemTutorial1();
  }
  // The perCombat uses are refilled before the constant effects are evaluated, so that evaluation
  // already sees full limits.
  ResetUses(Item2::LimitedUses::Type::perCombat);
  CheckConstants();
  if (Enemy* first = engine::World::FindObjectOfType<Enemy>())
    if (GameManager* gm = RunDirector()) gm->SelectEnemy(first);
  if (TutorialManager* t = tutorial.Get()) t->CombatStart();
  co_await PlayerTurnStart();
  // Raised after PlayerTurnStart has finished, so the onTurnStart effects of the first turn
  // resolve before the onCombatStart effects. The wait below keeps this routine alive until the
  // latter have settled too.
  ConsiderAllEffectsPublic(ActionTrigger::onCombatStart, nullptr);
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
}

engine::Routine GameFlowManager::PlayerTurnStart() {
  // Items flagged destroyed during the last turn still exist up to this point, because running
  // effects may need them as causes. Their objects go now, before anything of the new turn looks
  // at the items.
  DoAllSavedDestroys();
  battlePhase = BattlePhase::enemyTurn;
  actionPerformed = actionFinished = false;
  // With the player dead the routine stops here: the phase stays enemyTurn, the turn is not
  // counted and the end-turn button is not shown. StartCombatRoutine sets turnNumber to 0, so the
  // first turn that gets past this line is turn 1.
  if (PlayerIsDead()) co_return;
  turnNumber += 1;
  // Every living enemy chooses, one after the other: the run director's SetEnemyIntentions,
  // done here so that a turn start never waits on more than the enemies themselves.
  for (const Ref<Enemy>& enemy : AllEnemies())
    if (enemy && !enemy->dead) co_await enemy->SetIntention();
  co_await engine::WaitSeconds{0.4f};
  if (Ref<Status> status = PlayerStatus()) co_await status->NextTurn();
  if (Player* p = player.Get()) p->NextTurn();
  // EndArmor is called at the start of a player turn and in EndCombat, not when the turn is handed
  // over, so whatever it clears is still in place while the enemies act.
  if (Status* status = PlayerStatus().Get()) status->EndArmor();
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  {
    // The deck's hidden cards are refreshed too: shown for the scene searches, hidden again.
    std::vector<Ref<engine::GameObject>> hidden;
    if (Tote* deck = Tote::Find())
      for (const Ref<engine::GameObject>& card : deck->GetAllCards())
        if (card && !card->activeSelf()) {
          hidden.push_back(card);
          card->SetActive(true);
        }
    // Uses are refilled and forTurn modifiers removed before onTurnStart is raised below. In the
    // opposite order, a forTurn modifier granted by an onTurnStart effect could be stripped at
    // once, and a use spent by one would be given back.
    ResetUses(Item2::LimitedUses::Type::perTurn);
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      RemoveModifiers(*item, {Item2::Modifier::Length::forTurn});
    for (const Ref<engine::GameObject>& card : hidden)
      if (card) card->SetActive(false);
  }
  Item2::SetAllItemColors();
  ConsiderAllEffectsPublic(ActionTrigger::onTurnStart, nullptr);
  RebuildAllEffectTotals();
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::WaitSeconds{0.3f};
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  if (TutorialManager* t = engine::World::FindObjectOfType<TutorialManager>())
    t->TutorialTurnStart();
  if (auto* buttons = engine::World::FindObjectOfType<ActionButtonManager>())
    buttons->EnableBattleButtons();
  // This branch leaves before the end-turn button, the playerTurn phase and the action flags are
  // set below. StartTurn of the deck has to see to these itself, so a change to the lines below
  // may need its counterpart there.
  if (Ref<Tote> deck = CarvingDeck()) {
    // The deck's turn start hands the turn to the player itself.
    co_await deck->StartTurn();
    co_return;
  }
  if (CR8Manager* cr8 = EnergyCircuit()) cr8->SetupTurn();
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  // Checked a second time because the onTurnStart effects that have just settled may have killed
  // the player.
  if (PlayerIsDead()) co_return;
  if (GameManager* gm = RunDirector(); gm && gm->endTurnButton) gm->endTurnButton->SetActive(true);
  battlePhase = BattlePhase::playerTurn;
  actionPerformed = actionFinished = true;
}

void GameFlowManager::EndTurn() {
  // The request is dropped, not postponed. Code that cannot ask again uses
  // EndTurnWhenEffectsSettle.
  if (isCheckingEffects) return;
  EndTurnNow();
}

void GameFlowManager::EndTurnWhenEffectsSettle() {
  if (!isCheckingEffects) {
    EndTurnNow();
    return;
  }
  // Runs on this object, so a combat start or end in the meantime (which stops every routine
  // here) drops the request with everything else of the turn.
  StartRoutine(EndTurnOnceEffectsSettle());
}

engine::Routine GameFlowManager::EndTurnOnceEffectsSettle() {
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  EndTurnNow();
}

// Both ways of ending a turn meet here, and both arrive with isCheckingEffects down. When called
// from EndTurnOnceEffectsSettle, the calling routine is itself among those stopped, so EnemyTurn
// is started after StopAllRoutines; started before, it would be stopped along with the rest.
void GameFlowManager::EndTurnNow() {
  if (TutorialManager* t = engine::World::FindObjectOfType<TutorialManager>()) t->TutorialTurnEnd();
  StopAllRoutines();
  isCheckingEffects = false;
  StartRoutine(EnemyTurn());
}

engine::Routine GameFlowManager::EnemyTurn() {
  DeselectItem();
  if (Ref<Status> status = PlayerStatus()) co_await status->TurnEnd();
  ResetUses(Item2::LimitedUses::Type::perTurn);
  if (Tote* deck = CarvingDeck()) deck->EndTurn();
  if (CR8Manager* cr8 = EnergyCircuit()) cr8->EndTurn();
  // The phase is changed only after these effects have settled, so onTurnEnd still resolves in the
  // phase the turn was ended in.
  ConsiderAllEffectsPublic(ActionTrigger::onTurnEnd, nullptr);
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  battlePhase = BattlePhase::enemyTurn;
  if (GameManager* gm = RunDirector()) gm->Announcement(LanguageManager::TextOf(kTextGmet));
  co_await engine::WaitSeconds{1.1f};
  if (GameManager* gm = RunDirector()) gm->ConsiderReorganizeItem();

  // Passes from left to right until a pass finds nobody to act. Every enemy acts at most once
  // per pass, and its turn clears its intention, so the loop ends.
  bool acted = true;
  while (acted) {
    acted = false;
    // The order is gathered anew for each pass, so an enemy that appears while others act can take
    // its turn in the next pass. With two enemies that both have an intention, the first pass runs
    // both, the second finds none and the loop ends.
    std::vector<Ref<Enemy>> order;
    for (Enemy* e : Enemy::SortEnemiesLeftToRight(engine::World::FindObjectsOfType<Enemy>()))
      order.emplace_back(e);
    for (const Ref<Enemy>& enemy : order) {
      if (!enemy || !enemy->myNextAttack) continue;
      co_await enemy->Turn();
      acted = true;
      // The effects set off by one enemy's turn settle before the next enemy acts, so each one
      // acts on the finished result of the one before.
      co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
    }
  }
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (GameManager* gm = RunDirector()) gm->Announcement(LanguageManager::TextOf(kTextGmpt));
  // Decided only after all passes and their effects, since enemies can also die during their own
  // turn. The next player turn is awaited inside this routine, so it belongs to the same chain
  // that EndTurnNow stops.
  if (AnyLivingEnemy()) {
    co_await PlayerTurnStart();
  } else {
    co_await EndCombat();
  }
}

engine::Routine GameFlowManager::EndCombat() {
  // EndCombat can be reached from OnFrame and from EnemyTurn. The phase is set to outOfBattle
  // below before the first wait, so a second call returns here and the closing steps are not run
  // twice.
  if (battlePhase == BattlePhase::outOfBattle) co_return;
  if (auto* stats = engine::World::FindObjectOfType<AnalyticsManager>()) {
    GameManager* gm = RunDirector();
    const Status* status = PlayerStatus().Get();
    // Health lost is the amount kept by the run director minus the present health: 40 kept and 33
    // left give 7. A player who ends with more than the kept amount gives a negative number, and a
    // missing director or status counts as 0.
    const int lost = (gm ? gm->currentHealthAmount : 0) - (status ? status->health : 0);
    stats->AddItem("enemiesEncountered",
                   (gm ? gm->currentEnemyEncounter : std::string()) + " " + std::to_string(lost));
  }
  Ref<TutorialManager> tutorial = engine::World::FindObjectOfType<TutorialManager>();
  if (TutorialManager* t = tutorial.Get()) t->TutorialTurnEnd();
  combatStats.clear();
  battlePhase = BattlePhase::outOfBattle;
  if (GameManager* gm = RunDirector(); gm && gm->rotateButton) gm->rotateButton->SetActive(true);
  DeselectItem();
  if (TutorialManager* t = tutorial.Get()) {
    GameManager* gm = RunDirector();
    if (gm && t->tutorialSequence == TutorialManager::TutorialSequence::firstAttack)
      gm->StartRoutine(gm->HidePromptText(
          gm->tutorialText ? engine::Ref<engine::Transform>(gm->tutorialText->transform())
                           : nullptr,
          1500));
    t->CombatEnd();
  }
  if (Player* p = player.Get(); p && p->characterName == CharacterName::Satchel)
    CramButton::ResetAllCramButtonCosts();
  for (SlidingRune* rune : engine::World::FindObjectsOfType<SlidingRune>()) rune->used = false;
  // The turn that wins the fight does not pass through EnemyTurn when OnFrame ends the combat, so
  // onTurnEnd is raised here as well, ahead of onCombatEnd. The wait below lasts until both are
  // resolved.
  ConsiderAllEffectsPublic(ActionTrigger::onTurnEnd, nullptr);
  ConsiderAllEffectsPublic(ActionTrigger::onCombatEnd, nullptr);
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  for (ManaStone* stone : engine::World::FindObjectsOfType<ManaStone>())
    stone->currentPower = stone->maxPower;
  if (Player* p = player.Get()) p->SetAP(3);
  if (Status* status = PlayerStatus().Get()) status->EndArmor();
  if (GameManager* gm = RunDirector()) gm->EndCombatUI();
  for (Status* status : engine::World::FindObjectsOfType<Status>()) status->EndCombat();
  if (GameManager* gm = RunDirector()) {
    gm->ShowInventory();
    gm->EndBattle();
  }
  if (auto* anim = playerAnimator.Get()) anim->Play(kWinState);
  if (Tote* deck = CarvingDeck()) deck->EndCombat();
  // Modifiers come off only after the closing effects have resolved, so those effects still count
  // them. The totals are rebuilt further down, once the modifiers and the destroyed items are
  // gone.
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    RemoveModifiers(*item, {Item2::Modifier::Length::forTurn, Item2::Modifier::Length::forCombat});
  DoAllSavedDestroys();
  if (SoundManager* sound = SoundManager::main()) {
    GameManager* gm = RunDirector();
    if (gm && gm->dungeonLevel) sound->PlayOrContinueSong(gm->dungeonLevel->levelSong);
  }
  RebuildAllEffectTotals();
  // This routine runs on the same object and is among those stopped. The steps after this line
  // therefore run straight through; a wait added below could not be relied on to resume.
  StopAllRoutines();
  engine::Log::Info("-----------> EndCombat");
  if (GameManager* gm = RunDirector()) gm->OnStopCombat();
  isCheckingEffects = false;
}

// Waits a short while after the last enemy falls before closing the combat. With frames of 0.04 s,
// timeToEnd goes from 0.1 to 0.06, 0.02 and -0.02, and the fourth frame without a living enemy
// starts EndCombat. A living enemy sets the countdown back to 0.1, so one that appears in that
// time keeps the fight going.
void GameFlowManager::OnFrame() {
  if (battlePhase != BattlePhase::playerTurn) return;
  if (AnyLivingEnemy()) {
    timeToEnd = 0.1f;
    return;
  }
  if (timeToEnd < 0) StartRoutine(EndCombat());
  timeToEnd -= engine::Time::deltaTime();
  if (isCheckingEffects) return;
  // Reached only while no enemy is alive, because the method returns earlier otherwise.
  if (CR8Manager* cr8 = EnergyCircuit(); cr8 && cr8->setToRunForever && !cr8->turnSpent)
    StartRoutine(cr8->StartTurn(false));
}

CR8Manager* GameFlowManager::EnergyCircuit() {
  const Player* p = player ? player.Get() : engine::World::FindObjectOfType<Player>();
  if (!p || p->characterName != CharacterName::CR8) return nullptr;
  return engine::World::FindObjectOfType<CR8Manager>();
}

// Stricter than AnyLivingEnemy, which decides whether the combat goes on. When only cowardly
// enemies are left this returns false, yet the fight continues until they are dead or gone.
bool GameFlowManager::IsLivingNonCoward() const {
  for (Enemy* e : engine::World::FindObjectsOfType<Enemy>())
    if (!e->dead && !e->CheckForProperty(Enemy::EnemyProperty::Type::cowardly)) return true;
  return false;
}

bool GameFlowManager::AnyLivingEnemy() {
  for (Enemy* e : engine::World::FindObjectsOfType<Enemy>())
    if (!e->dead) return true;
  return false;
}

// Works on the items the scene search finds, and that search passes over inactive objects. This is
// why PlayerTurnStart shows the deck's hidden cards before calling it.
void GameFlowManager::ResetUses(Item2::LimitedUses::Type type) {
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    for (const auto& limit : item->usesLimits)
      if (limit && limit->type == type) limit->currentValue = limit->value;
}

// A const method cannot use RunDirector, which stores the handle it finds, so the fallback is
// written out here. Without a director the player counts as alive.
bool GameFlowManager::PlayerIsDead() const {
  const GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  return gm && gm->dead;
}

// Callers use null as the sign that the character has no deck, so the character is tested before
// the deck is searched for. A deck present in the scene with another character is ignored.
Tote* GameFlowManager::CarvingDeck() const {
  const Player* p = player ? player.Get() : engine::World::FindObjectOfType<Player>();
  return p && p->characterName == CharacterName::Tote ? Tote::Find() : nullptr;
}

Ref<Status> GameFlowManager::PlayerStatus() {
  Player* p = engine::World::FindObjectOfType<Player>();
  return p ? p->stats : nullptr;
}

// ---- Effect resolution queue ------------------------------------------------------------------

void GameFlowManager::ConsiderAllEffectsPublic(ActionTrigger trigger, Ref<Item2> activeItem,
                                               StatusList stat) {
  // A causing item that was given stays the cause even once destroyed: its area tests then
  // match nothing. Only a request raised without an item makes every item a cause.
  std::vector<Ref<Item2>> causes;
  if (activeItem.WasSet()) causes.push_back(activeItem);
  if (isCheckingEffects) {
    queuedConsiderations.emplace_back(trigger, activeItem, std::move(stat));
    return;
  }
  // Start of a new sequence: the lists that span a sequence are emptied and a fresh
  // already-activated list is made. Requests queued later are handed that same list, so a modifier
  // activated by the first request still counts as activated in the last one.
  isnNewCheck = true;
  isCheckingEffects = true;
  itemsDestroyedInThisEffectSequence.clear();
  itemStatusEffectsToApplyAtEndOfQueuedActions.clear();
  alreadyActivated_ =
      std::make_shared<std::vector<std::shared_ptr<Consideration::ConsiderationItems>>>();
  auto handle = StartRoutine(
      ConsiderAllEffects(trigger, std::move(causes), alreadyActivated_, std::move(stat)));
  // A resolution that finishes without waiting has lowered the flag by now. An invalid handle with
  // the flag still up therefore means that the routine did not start.
  if (!handle.IsValid() && isCheckingEffects) {
    // The object is inactive: nothing would ever clear the flag, and every later request would
    // wait behind a resolution that never runs.
    engine::Log::Warn("GameFlowManager: effect resolution refused on an inactive object");
    isCheckingEffects = false;
  }
}

// Resolves one request, then takes the next from the queue by awaiting itself. With A running and
// B and C queued, A awaits B and B awaits C; C finds the queue empty, rebuilds the totals, applies
// the held-back effects and lowers isCheckingEffects. B and A then find nothing left to do as they
// return.
engine::Routine GameFlowManager::ConsiderAllEffects(ActionTrigger trigger,
                                                    std::vector<Ref<Item2>> activeItems,
                                                    AlreadyActivated alreadyActivatedItems,
                                                    StatusList statsEffected) {
  RebuildAllEffectTotals();
  std::vector<Ref<Item2>> grid = Item2::GetAllItemsInGrid();

  if (trigger == ActionTrigger::constantClearWhile) {
    ApplyHeldBackItemStatusEffects();
    for (const Ref<Item2>& item : grid) {
      if (!item) continue;
      // The count is noted before the whileActive modifiers are stripped, and only once per
      // sequence. An item with 2 of them keeps the number 2; if the constant effects put both
      // back, 2 is not more than 2 and no animation plays, while a third one gives 3 and does.
      // Noting it again later in the sequence could hide such growth.
      if (isnNewCheck)
        item->lastNumberOfModifiers = static_cast<int32_t>(item->appliedModifiers.size());
      RemoveModifiers(*item, {Item2::Modifier::Length::whileActive});
    }
    isnNewCheck = false;
    itemStatusEffectsToApplyAtEndOfQueuedActions.clear();
  } else {
    // Causes from outside the grid (a store item, a carving in the hand) are considered last.
    for (const Ref<Item2>& cause : activeItems)
      if (cause && std::find(grid.begin(), grid.end(), cause) == grid.end()) grid.push_back(cause);
    if (activeItems.empty()) activeItems = grid;

    // Everything that matches is collected first and applied afterwards. All items are thus tested
    // against the same state of the grid, and what one effect changes cannot alter which other
    // effects this request triggers.
    std::vector<Item2::ActiveEffect> effects;
    std::vector<Item2::ActiveModifiers> modifiers;
    std::vector<Item2::ActiveCreateEffect> creates;
    std::vector<Item2::ActiveSpecialEffects> specials;
    std::vector<Item2::ActiveAddModifiers> addModifiers;
    std::vector<Item2::ActiveValueChangers> valueChangers;
    std::vector<Item2::ActiveMovementEffect> movements;

    const Player* figure = player ? player.Get() : engine::World::FindObjectOfType<Player>();
    const Ref<Status> playerStatus = figure ? figure->stats : nullptr;
    const bool forThePlayer = statsEffected && !statsEffected->empty() && playerStatus &&
                              (*statsEffected)[0] == playerStatus;
    const std::vector<ActionTrigger> triggers{trigger};
    // Destroyed causes are back in the grid only while matches are collected, since area tests
    // need their position. The matching call after the loop takes them out again before the first
    // wait, so no other routine gets to see them there.
    RenableDestroyedCauses(activeItems, true);
    {
      // Indexed for this pass only, which holds no wait.
      const CauseIndex causeIndex(activeItems);
      // Special effects sit on child objects; without one anywhere (a look-up in the type index,
      // disabled and inactive ones counted) no item has one to find.
      const bool anySpecial = engine::World::FindObjectOfType<SpecialItem>(true) != nullptr;
      for (const Ref<Item2>& ref : grid) {
        Item2* x = ref.Get();
        if (!x) continue;
        // A destroyed item no longer reacts to events, except as a cause of this one, which lets
        // it answer its own destruction.
        if (x->destroyed &&
            std::find(activeItems.begin(), activeItems.end(), ref) == activeItems.end())
          continue;
        if (x->CheckForStatusEffect(Item2::ItemStatusEffect::Type::disabled)) continue;
        // Item effects answer damage and attacks only on the player's status.
        if (IsAttackTrigger(trigger) && !forThePlayer) continue;
        x->ConsiderCreateEffects(triggers, activeItems, creates);
        x->ConsiderEffects(triggers, activeItems, effects);
        x->ConsiderModifiers(triggers, activeItems, modifiers);
        if (anySpecial) x->ConsiderSpecialEffects(triggers, activeItems, specials);
        x->ConsiderAddModifiers(triggers, activeItems, addModifiers);
        x->ConsiderValueChangers(triggers, activeItems, valueChangers);
        x->ConsiderMovementEffects(triggers, activeItems, movements);
      }
    }
    RenableDestroyedCauses(activeItems, false);

    // One list shared by all steps below, so each step can see which enemies the earlier ones hit.
    // The item is tested before each entry because applying an earlier entry may wait, and the
    // item can be destroyed in the meantime.
    EnemiesHit enemiesHit = std::make_shared<std::vector<Ref<Enemy>>>();
    for (const auto& e : effects)
      if (e.item) co_await ApplyActiveEffect(e, enemiesHit, statsEffected);
    for (const auto& e : modifiers)
      if (e.item) co_await ApplyActiveModifier(e, alreadyActivatedItems, enemiesHit);
    for (const auto& e : creates)
      if (e.item) co_await ApplyActiveCreateEffect(e);
    for (const auto& e : specials)
      if (e.item) co_await ApplyActiveSpecialEffect(e, enemiesHit);
    for (const auto& e : addModifiers)
      if (e.item) co_await ApplyActiveAddModifier(e, alreadyActivatedItems, enemiesHit);
    for (const auto& e : movements)
      if (e.item) co_await ApplyActiveMovementEffect(e);

    // The enemies' own effects, matched against the types of every causing item.
    std::vector<Item2::ItemType> causeTypes;
    for (const Ref<Item2>& cause : activeItems)
      if (cause)
        causeTypes.insert(causeTypes.end(), cause->itemType.begin(), cause->itemType.end());
    for (const Ref<Enemy>& enemy : AllEnemies()) {
      if (!enemy) continue;
      if (IsAttackTrigger(trigger) &&
          !(statsEffected && !statsEffected->empty() && (*statsEffected)[0] == enemy->stats))
        continue;
      // A copy, because ApplyEffect can wait and the enemy's own list may change or the enemy
      // vanish meanwhile. The loop then runs over the copy, and the enemy handle is tested again
      // before each effect.
      const auto own = enemy->combattEffects;
      for (const auto& effect : own) {
        if (!effect || !effect->trigger || effect->trigger->trigger != trigger) continue;
        const auto& types = effect->trigger->types;
        const bool typed = types.empty() || MatchesItemTypes(causeTypes, types);
        if (typed && enemy) co_await enemy->ApplyEffect(effect);
      }
    }

    // Items whose modifiers grew play their modified animation in grid order; the grid is only
    // gathered and sorted when one did.
    bool anyGrew = false;
    for (const Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (static_cast<int32_t>(item->appliedModifiers.size()) > item->lastNumberOfModifiers) {
        anyGrew = true;
        break;
      }
    for (const Ref<Item2>& item :
         anyGrew ? Item2::GetAllItemsInGrid() : std::vector<Ref<Item2>>{}) {
      if (!item) continue;
      const auto applied = static_cast<int32_t>(item->appliedModifiers.size());
      if (applied <= item->lastNumberOfModifiers) continue;
      // Recorded before the animation is awaited, so a later request in the sequence compares
      // against the new number and does not replay the animation for the same growth.
      item->lastNumberOfModifiers = applied;
      if (Ref<ItemMovement> handle = item->itemMovement) co_await handle->ModifiedAnimation();
    }
  }

  // With requests still queued the rebuild is skipped, because the next resolution begins with
  // one.
  if (queuedConsiderations.empty()) RebuildAllEffectTotals();
  while (!queuedConsiderations.empty()) {
    // Moved out and erased before the await. Effects of the nested resolution can add requests and
    // make the vector reallocate, which would leave a reference into it dangling.
    Consideration next = std::move(queuedConsiderations.front());
    queuedConsiderations.erase(queuedConsiderations.begin());
    std::vector<Ref<Item2>> causes;
    if (next.item.WasSet()) causes.push_back(next.item);
    co_await ConsiderAllEffects(next.trigger, std::move(causes), alreadyActivatedItems,
                                std::move(next.stats));
  }

  if (selectedItem && SelectedItemUnaffordable()) DeselectItem();
  // Only the innermost resolution finds the flag still up. The ones around it skip this block as
  // they return, so the held-back effects are applied once at the end of the sequence.
  if (isCheckingEffects) {
    ApplyHeldBackItemStatusEffects();
    isCheckingEffects = false;
  }
}

// The clearing step must come first of the three: run after the other two, it would strip the
// whileActive modifiers they had just added. Example: a queue of constantEarly, constant,
// onTurnStart is cut down to onTurnStart, then the full trio goes in front of it, so onTurnStart
// resolves with constants up to date.
void GameFlowManager::CheckConstants() {
  std::erase_if(queuedConsiderations,
                [](const Consideration& c) { return IsConstantTrigger(c.trigger); });
  if (queuedConsiderations.empty()) {
    ConsiderAllEffectsPublic(ActionTrigger::constantClearWhile, nullptr);
    ConsiderAllEffectsPublic(ActionTrigger::constantEarly, nullptr);
    ConsiderAllEffectsPublic(ActionTrigger::constant, nullptr);
    return;
  }
  const Consideration trio[] = {{ActionTrigger::constantClearWhile, nullptr, std::nullopt},
                                {ActionTrigger::constantEarly, nullptr, std::nullopt},
                                {ActionTrigger::constant, nullptr, std::nullopt}};
  queuedConsiderations.insert(queuedConsiderations.begin(), std::begin(trio), std::end(trio));
}

// Hidden children are switched on, flagged items are destroyed, and what was switched on is
// switched off again. Objects that were already active are not recorded in shown, so they stay
// visible.
void GameFlowManager::DoAllSavedDestroys() {
  // Items under a hidden parent are invisible to the scene search below.
  std::vector<Ref<engine::GameObject>> shown;
  if (engine::GameObject* parent = engine::World::FindWithTag("ItemParent")) {
    for (engine::Transform* child : parent->transform()->children()) {
      engine::GameObject* g = child->gameObject();
      if (g->IsDestroyed() || g->activeInHierarchy()) continue;
      g->SetActive(true);
      shown.emplace_back(g);
    }
  }
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (item->destroyed) engine::Destroy(item->gameObject());
  // Some of the shown objects may just have been destroyed, hence the test of each handle.
  for (const auto& g : shown)
    if (g) g->SetActive(false);
}

void GameFlowManager::ApplyHeldBackItemStatusEffects() {
  // Applying may hold back further marks; those wait for the next application point.
  auto entries = std::move(itemStatusEffectsToApplyAtEndOfQueuedActions);
  itemStatusEffectsToApplyAtEndOfQueuedActions.clear();
  for (const auto& entry : entries) ApplyHeldBackItemStatusEffect(entry);
}

// One call handles the whole list, so the loop stops at the first cause that still exists. If none
// exists, nothing is switched. Calls come in pairs with the same list, first on, then off.
void GameFlowManager::RenableDestroyedCauses(const std::vector<Ref<Item2>>& activeItems, bool on) {
  // The item operation reads only its arguments; any live cause can run it.
  for (const Ref<Item2>& cause : activeItems) {
    Item2* item = cause.Get();
    if (!item) continue;
    if (on)
      item->TemporaryRenableAfterDestroy({}, activeItems);
    else
      item->EndTemporaryRenable({}, activeItems);
    return;
  }
}

// A cost equal to what the player has is still affordable: cost 2 with 2 action points keeps the
// selection, with 1 it is dropped. Mana and gold are compared the same way, but only when a run
// director exists.
bool GameFlowManager::SelectedItemUnaffordable() const {
  // A missing cost reads `kUnset` and never deselects.
  Item2* item = selectedItem.Get();
  if (!item) return false;
  const Player* figure = player.Get();
  const int energy = Item2::GetCurrentCost(Item2::Cost::Type::energy, item->costs);
  if (figure && energy > figure->AP) return true;
  const GameManager* director = gameManager.Get() ? gameManager.Get() : GameManager::Instance.Get();
  if (!director) return false;
  return Item2::GetCurrentCost(Item2::Cost::Type::mana, item->costs) > director->GetCurrentMana() ||
         Item2::GetCurrentCost(Item2::Cost::Type::gold, item->costs) > director->GetCurrentGold();
}

// The entry is taken by value so that the routine's frame owns it across waits. A reference would
// point into the caller's storage and depend on it staying alive.
engine::Routine GameFlowManager::ApplyActiveEffect(Item2::ActiveEffect entry, EnemiesHit enemiesHit,
                                                   StatusList stats) {
  if (Item2* item = entry.item.Get())
    co_await item->ApplyEffect(std::move(entry.effect), std::move(enemiesHit), std::move(stats));
}
engine::Routine GameFlowManager::ApplyActiveModifier(Item2::ActiveModifiers entry,
                                                     AlreadyActivated alreadyActivatedItems,
                                                     EnemiesHit enemiesHit) {
  if (Item2* item = entry.item.Get())
    co_await item->ApplyModifier(std::move(entry.effect), std::move(alreadyActivatedItems),
                                 std::move(enemiesHit));
}
engine::Routine GameFlowManager::ApplyActiveCreateEffect(Item2::ActiveCreateEffect entry) {
  if (Item2* item = entry.item.Get())
    co_await item->ApplyCreateEffect(std::move(entry.createEffect));
}
engine::Routine GameFlowManager::ApplyActiveSpecialEffect(Item2::ActiveSpecialEffects entry,
                                                          EnemiesHit enemiesHit) {
  // The caller has tested the item, but the special effect is a component of its own and may be
  // gone separately, so it is tested here.
  if (SpecialItem* special = entry.effect.Get()) co_await special->ApplySpecialEffect(enemiesHit);
}
engine::Routine GameFlowManager::ApplyActiveAddModifier(Item2::ActiveAddModifiers entry,
                                                        AlreadyActivated alreadyActivatedItems,
                                                        EnemiesHit enemiesHit) {
  if (Item2* item = entry.item.Get())
    co_await item->ApplyAddModifier(std::move(entry.effect), std::move(alreadyActivatedItems),
                                    std::move(enemiesHit));
}
engine::Routine GameFlowManager::ApplyActiveMovementEffect(Item2::ActiveMovementEffect entry) {
  if (Item2* item = entry.item.Get())
    co_await item->ApplyMovementEffect(std::move(entry.movementEffect));
}
void GameFlowManager::ApplyHeldBackItemStatusEffect(
    const ItemStatusEffectToApplyAtEndOfQueuedActions& entry) {
  Item2* item = entry.item.Get();
  // The item may have been destroyed between holding the effect back and applying it; the effect
  // is then dropped.
  if (item && entry.effect) Item2::ApplyItemStatusEffect(*item, *entry.effect, entry.name);
}
void GameFlowManager::RebuildAllEffectTotals() { Item2::GetAllEffectTotals(); }
void GameFlowManager::RemoveModifiers(Item2& item,
                                      const std::vector<Item2::Modifier::Length>& lengths) {
  item.RemoveModifiers(lengths, -1);
}

// Keeps at most one entry per type by adding to an existing one: damageTaken 3 and then 2 leaves a
// single entry of 5. GetCombatStat relies on this, as it returns the first match.
void GameFlowManager::AddCombatStat(CombatStat::Type type, int value) {
  for (CombatStat& s : combatStats) {
    if (s.type == type) {
      s.value += value;
      return;
    }
  }
  combatStats.push_back(CombatStat{type, value});
}

int GameFlowManager::GetCombatStat(CombatStat::Type type) const {
  for (const CombatStat& s : combatStats)
    if (s.type == type) return s.value;
  // Tells "nothing recorded" apart from a recorded 0. Callers that sum or compare have to handle
  // -1, which is also the answer after the list is cleared at the start and end of a combat.
  return -1;
}

}  // namespace game
