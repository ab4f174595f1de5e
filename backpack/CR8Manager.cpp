/*
 * Plays the energy turn as a chain of routines. StartTurn goes through the emitters in order, lets
 * one emit, and waits in RunCharges until its charges are gone before it moves to the next; then
 * it hands the battle to the enemies or, after a test, reopens the backpack. The isRunning flag
 * bars a second run meanwhile, and exit asks the current one to stop. The driver can be destroyed
 * during a wait, so the routines hold it by Ref and test that after waiting.
 */
#include "backpack/CR8Manager.h"

#include <algorithm>

#include "backpack/EnergyBall.h"
#include "backpack/EnergyEmitter.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

namespace {

using engine::Ref;
using Phase = GameFlowManager::BattlePhase;
using InventoryPhase = GameManager::InventoryPhase;

// How long the player's action stays up after the last charge before the enemies' turn.
constexpr float kAfterChargesSeconds = 0.5f;

// Keeps the found object in the driver and searches the scene again only when the reference is
// empty. The result can still be null, so callers test it.
GameFlowManager* Flow(CR8Manager& driver) {
  if (!driver.gameFlowManager)
    driver.gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  return driver.gameFlowManager.Get();
}

GameManager* Director(CR8Manager& driver) {
  if (!driver.gameManager) driver.gameManager = GameManager::Instance;
  if (!driver.gameManager) driver.gameManager = engine::World::FindObjectOfType<GameManager>();
  return driver.gameManager.Get();
}

// The emitters in the order they emit: the core first, then the components in reading order.
std::vector<Ref<Item2>> EmitterOrder() {
  // The items are held by Ref because the turn waits between emitters, and an item may be
  // destroyed in that time.
  std::vector<Ref<Item2>> all;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) all.emplace_back(item);
  std::vector<Ref<Item2>> order =
      Item2::SortItemsByPosition(Item2::FilterByTypes({Item2::ItemType::Component}, all));
  // Without a core the components still emit, in their sorted order.
  if (Item2* core = Item2::FindSingleObjectOfType(Item2::ItemType::Core))
    order.insert(order.begin(), Ref<Item2>(core));
  return order;
}

// The next charge to run: the one numbered last among those not dissipating.
Ref<EnergyBall> NextCharge() {
  // The scene is searched afresh at each call, so charges made while another ran are included. Of
  // charges 3, 4 and 5 with 5 dissipating, 4 is chosen.
  std::vector<EnergyBall*> charges = engine::World::FindObjectsOfType<EnergyBall>();
  std::stable_sort(charges.begin(), charges.end(), [](const EnergyBall* a, const EnergyBall* b) {
    return a->energyBallNum > b->energyBallNum;
  });
  for (EnergyBall* charge : charges)
    if (!charge->isDestroying) return Ref<EnergyBall>(charge);
  return {};
}

engine::Routine RunChargesRoutine(Ref<CR8Manager> self, bool test) {
  if (!self) co_return;
  self->isRunning = true;
  while (true) {
    Ref<EnergyBall> charge = NextCharge();
    if (!charge) break;
    // The charge has to be destroyed or marked isDestroying at the end of its run; otherwise
    // NextCharge picks it again and the loop does not end.
    co_await charge->MoveEnergyBall(test);
    if (!self) co_return;
    // A stop request cuts the charges short in a test only; in a real turn they run out first.
    if (test && self->exit) break;
  }
  self->isRunning = false;
}

engine::Routine StartTurnRoutine(Ref<CR8Manager> self, bool test) {
  if (!self) co_return;
  GameFlowManager* flow = Flow(*self);
  const bool playerTurn = flow && flow->battlePhase == Phase::playerTurn;
  // A missing flow counts as not being the player's turn, so only a test can start without one.
  if ((!playerTurn && !test) || self->isRunning) co_return;
  // A stop request left over from an earlier run would end this one after its first emitter.
  self->exit = false;
  self->turnSpent = true;
  self->energyBallNum = 0;
  self->isTesting = test;
  if (test)
    if (GameManager* gm = Director(*self)) {
      gm->ShowStopButton();
      gm->inventoryPhase = InventoryPhase::locked;
    }
  self->isRunning = true;

  for (const Ref<Item2>& item : EmitterOrder()) {
    if (!item) continue;
    ItemMovement* handle = ItemMovement::Of(item.Get());
    Ref<EnergyEmitter> emitter = item->gameObject()->GetComponent<EnergyEmitter>();
    // Items lying outside the grid, or without an emitter, take no part in the turn.
    if (!handle || !handle->inGrid || !emitter) continue;
    emitter->AutoCreateEnergy();
    co_await self->RunCharges(test);
    if (!self) co_return;
    // Leaving battle took the charges away: the rest of a real turn is not played out of it.
    if (!test && (!Flow(*self) || Flow(*self)->battlePhase == Phase::outOfBattle)) co_return;
    // RunCharges lowers the flag when its charges are done. It is raised again so that the
    // remaining emitters and the closing pause still count as one run, and a second StartTurn is
    // refused.
    self->isRunning = true;
    if (self->exit) break;
  }

  // The phase moves to playerAction for the pause and to enemyTurn after it, before EndTurn is
  // called. A test leaves the battle phase alone.
  if (!test)
    if (GameFlowManager* f = Flow(*self)) f->battlePhase = Phase::playerAction;
  co_await engine::WaitSeconds{kAfterChargesSeconds};
  if (!self) co_return;
  self->isRunning = false;
  if (!test)
    if (GameFlowManager* f = Flow(*self)) f->battlePhase = Phase::enemyTurn;
  self->RemoveAllEnergies();
  self->isTesting = false;
  GameManager* gm = Director(*self);
  if (gm) gm->StopRepeatActionButton();
  if (!test) {
    // Only a real turn ends the player's turn; a test instead undoes the inventory lock it set at
    // the start.
    if (GameFlowManager* f = Flow(*self)) f->EndTurn();
  } else if (gm) {
    gm->inventoryPhase = InventoryPhase::open;
  }
}

}  // namespace

PD_REGISTER_COMPONENT(CR8Manager) {}

CR8Manager::CR8Manager() = default;
CR8Manager::~CR8Manager() = default;

void CR8Manager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "componenets", componenets, engine::kNoSave);
  engine::Field(v, "setToRunForever", setToRunForever);
  engine::Field(v, "isRunning", isRunning, engine::kRunTimeOnly);
  engine::Field(v, "isTesting", isTesting, engine::kRunTimeOnly);
  engine::Field(v, "skippedTurnToReorg", skippedTurnToReorg, engine::kRunTimeOnly);
  engine::Field(v, "energyBallNum", energyBallNum, engine::kRunTimeOnly);
  engine::Field(v, "exit", exit, engine::kRunTimeOnly);
  engine::Field(v, "turnSpent", turnSpent, engine::kRunTimeOnly);
}

void CR8Manager::FindManagers() {
  Director(*this);
  Flow(*this);
}

// OnFrame reads gameFlowManager without searching for it, so the managers are looked up here
// first.
void CR8Manager::OnFirstFrame() {
  FindManagers();
  const Player* player = engine::World::FindObjectOfType<Player>();
  if (player && player->characterName == CharacterName::CR8)
    if (engine::GameObject* points = engine::World::FindWithTag("PlayerActionPoints"))
      points->SetActive(false);
}

// Clears up a real turn that is still marked as running once the battle is over. Tests are exempt
// because they run out of battle by design. RemoveAllEnergies lowers isRunning, so this does not
// repeat on the next frame.
void CR8Manager::OnFrame() {
  GameFlowManager* flow = gameFlowManager.Get();
  if (flow && flow->battlePhase == Phase::outOfBattle && isRunning && !isTesting) {
    StopAllRoutines();
    RemoveAllEnergies();
  }
}

void CR8Manager::StartCombat() {
  RemoveAllEnergies();
  for (EnergyEmitter* emitter : engine::World::FindObjectsOfType<EnergyEmitter>())
    emitter->StartCombat();
}

void CR8Manager::SetupTurn() { turnSpent = false; }

void CR8Manager::EndTurn() {
  turnSpent = true;
  RemoveAllEnergies();
}

engine::Routine CR8Manager::StartTurn(bool test) {
  return StartTurnRoutine(Ref<CR8Manager>(this), test);
}

engine::Routine CR8Manager::RunCharges(bool test) {
  return RunChargesRoutine(Ref<CR8Manager>(this), test);
}

// With no combat flow in the scene, the test is allowed as if out of battle.
void CR8Manager::Test() {
  GameFlowManager* flow = Flow(*this);
  if (flow && flow->battlePhase != Phase::outOfBattle) return;
  if (const DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>();
      token && token->isMoving)
    return;
  if (isRunning) return;
  // The driver's own object runs a test: no combat flow stop comes out of battle.
  StartRoutine(StartTurn(true));
}

// Lowers the flag and destroys the charges, but stops no routine: a RunCharges loop still waiting
// ends by itself when it finds no charge left.
void CR8Manager::RemoveAllEnergies() {
  isRunning = false;
  for (EnergyBall* charge : engine::World::FindObjectsOfType<EnergyBall>(true))
    engine::Destroy(charge->gameObject());
}

std::vector<engine::GameObject*> CR8Manager::SpawnComponenets(int num) {
  std::vector<engine::GameObject*> offered;
  // Places items 1.5 apart from x = -3, so the first three stand at -3, -1.5 and 0. An index that
  // yields no item leaves its place empty, and the returned list is then shorter than num.
  for (int i = 0; i < num; ++i) {
    engine::GameObject* item = SpawnRandomComponenet();
    if (!item) continue;
    item->transform()->SetPosition({1.5f * static_cast<float>(i) - 3, -5, 0});
    if (auto* handle = item->GetComponent<ItemMovement>()) {
      // Read after SetPosition, so that the place the item returns to is its spot in the row and
      // not the origin where it was made.
      handle->outOfInventoryPosition = item->transform()->localPosition();
      handle->outOfInventoryRotation = 0;
      handle->returnsToOutOfInventoryPosition = true;
    }
    offered.push_back(item);
  }
  return offered;
}

// Rolls a rarity first and then draws among the component templates of that rarity; without a
// director the rarity is Common. When the list has none of the rolled rarity the result is null,
// with no second roll.
engine::GameObject* CR8Manager::SpawnRandomComponenet() {
  GameManager* gm = Director(*this);
  const Item2::Rarity rarity = gm ? gm->ChooseRarity(0, true) : Item2::Rarity::Common;
  const auto candidates = Item2::GetItemOfRarity(rarity, componenets);
  // An empty candidate list would draw from every spawnable item; a component offer stays one.
  if (candidates.empty()) return nullptr;
  std::shared_ptr<engine::Template> chosen = Item2::ChooseRandomFromList(candidates);
  return chosen ? engine::Instantiate(*chosen, engine::Vec3{0, 0, 0}, 0.0f) : nullptr;
}

}  // namespace game
