#include "items/SpecialItem.h"

#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TextKeyField.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

using engine::Field;
using engine::Ref;
using Target = Item2::Effect::Target;

SpecialItem::SpecialItem() = default;
SpecialItem::~SpecialItem() = default;

// Text keys the content gives it; --check-content looks each one up in the text table.
const engine::TextKeyField kSpecialItemTextKey{"SpecialItem", "description"};

void SpecialItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kFieldNone);
}

// The scene references are found again at the first frame, so neither templates nor saves
// carry them.
void SpecialItem::DescribeSpecialItem(engine::FieldVisitor& v, uint32_t valueFlags) {
  Field(v, "trigger", trigger);
  Field(v, "target", target);
  Field(v, "description", description);
  Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
  Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  Field(v, "player", player, engine::kRunTimeOnly);
  Field(v, "value", value, valueFlags);
  Field(v, "item", item, engine::kRunTimeOnly);
  Field(v, "itemMovement", itemMovement, engine::kRunTimeOnly);
}

void SpecialItem::OnFirstFrame() {
  item = gameObject()->GetComponentInParent<Item2>(true);
  itemMovement = gameObject()->GetComponentInParent<ItemMovement>(true);
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  gameManager = engine::World::FindObjectOfType<GameManager>();
  player = engine::World::FindObjectOfType<Player>();
}

GameManager* SpecialItem::RunDirector() {
  if (!gameManager) gameManager = GameManager::Instance;
  if (!gameManager) gameManager = engine::World::FindObjectOfType<GameManager>();
  return gameManager.Get();
}

std::string SpecialItem::GetDescription() { return description; }

engine::Routine SpecialItem::ApplySpecialEffect(Item2::EnemiesHit enemiesEffected) {
  for (const Ref<Status>& status : GetTargets(enemiesEffected))
    // An earlier target's behaviour may have ended a later one.
    if (Status* s = status.Get()) UseSpecialEffect(*s);
  co_return;
}

void SpecialItem::UseSpecialEffect(Status& /*target*/) {
  engine::Log::Info(
      "Debuggig for virtual class. Did you mean to override this with a special item script?");
}

void SpecialItem::ShowHighlights() {}

std::vector<Ref<Status>> SpecialItem::GetTargets(const Item2::EnemiesHit& /*enemiesEffected*/) {
  std::vector<Ref<Status>> targets;
  switch (target) {
    case Target::unspecified:
    case Target::player:
      if (Player* p = engine::World::FindObjectOfType<Player>(); p && p->stats)
        targets.push_back(p->stats);
      break;
    case Target::enemy:
      if (GameManager* gm = RunDirector()) {
        Enemy* enemy = gm->targetedEnemy.Get();
        if (enemy && !enemy->dead && enemy->stats) targets.push_back(enemy->stats);
      }
      break;
    case Target::allEnemies:
      for (Enemy* enemy : engine::World::FindObjectsOfType<Enemy>())
        if (!enemy->dead && enemy->stats) targets.push_back(enemy->stats);
      break;
    case Target::everyone:
    case Target::reactiveEnemy:
      // TODO(special item targets): ordinary effects reach every combatant, or the enemies that
      // caused the trigger; no special item asks for these targets yet, so none is served.
      break;
  }
  return targets;
}

}  // namespace game
