// The run director's hooks for the floor map: the token's moves and arrivals.
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"

namespace game {

void GameManager::OnMoveToRoom() { HideSellButton(); }

void GameManager::StartNewRoom() { btnsIdState_.clear(); }

void GameManager::OnStarDungeonEvent(int32_t) { SellMulti = 1; }

std::vector<DungeonLevel::EnemyEncounter2> GameManager::GetEncountersForFloor(DungeonLevel::Floor) {
  return dungeonLevel ? dungeonLevel->enemyEncounters
                      : std::vector<DungeonLevel::EnemyEncounter2>{};
}

// A check whose object is missing is skipped, so a director without a save manager, combat view,
// level tutorial or map token can still report an empty room. Only the backpack test has no such
// way out: the phase has to be open and no limited selection may be pending.
bool GameManager::InEmptyRoom() {
  if (saveManager && saveManager->isSavingOrLoading) return false;
  // One child under the combat view is allowed: a count of 1 passes, a count of 2 means the room
  // is occupied.
  if (combatVisualTransform && combatVisualTransform->childCount() > 1) return false;
  // A flow manager found here serves this call alone; the member stays as it was.
  const GameFlowManager* flow =
      gameFlowManager ? gameFlowManager.Get() : engine::World::FindObjectOfType<GameFlowManager>();
  if (flow && flow->battlePhase != GameFlowManager::BattlePhase::outOfBattle) return false;
  if (inventoryPhase != InventoryPhase::open || limitedItemReorganize) return false;
  if (tutorialManager &&
      tutorialManager->tutorialSequence != TutorialManager::TutorialSequence::trulyDone)
    return false;
  const DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>();
  return !(token && token->isMoving);
}

void GameManager::SetAllSpritesToLayer0() {
  if (!inventoryTransform) return;
  for (auto* sprite :
       inventoryTransform->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    sprite->sortingOrder = 0;
}

}  // namespace game
