/*
 * Carries out one carving trick, picked by the described field `type`, each time the effect is
 * used on a status. The deck is looked up on every use and gates all the actions, even the two
 * that only pay out. Banishing goes through one helper, while payouts go to the player's action
 * points or the manager's gold.
 */
#include "items/SpecialItemTote.h"

#include <vector>

#include "backpack/Carving.h"
#include "backpack/Tote.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(SpecialItemTote) {}

SpecialItemTote::SpecialItemTote() = default;
SpecialItemTote::~SpecialItemTote() = default;

void SpecialItemTote::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  DescribeSpecialItem(v, engine::kFieldNone);
  engine::Field(v, "type", type);
}

namespace {

void Banish(Tote& tote, engine::GameObject* carving, GameManager* gm) {
  // The particles read the carving's position and sprite, so they are added before the deck takes
  // the carving away. Without a game manager the carving is banished with no particles.
  if (gm)
    gm->AddParticles(carving->transform()->position(),
                     carving->GetComponentInChildren<engine::SpriteRenderer>(true), nullptr);
  tote.BanishCarving(carving);
}

}  // namespace

void SpecialItemTote::UseSpecialEffect(Status& /*target*/) {
  Tote* tote = Tote::Find();
  if (!tote) return;
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  switch (type) {
    case Type::reduceAllTo0:
      for (Carving* c : engine::World::FindObjectsOfType<Carving>())
        for (const auto& cost : c->summoningCosts)
          if (cost) {
            // The cost's own value stays untouched: the reduction is a separate modifier marked
            // `forTurn`. Each non-null cost gets its own object, and using the effect again adds
            // another.
            auto change = std::make_shared<Item2::Cost::CostModifier>();
            change->length = Item2::Modifier::Length::forTurn;
            change->value = -999;
            cost->costModifiers.push_back(std::move(change));
          }
      break;
    case Type::redrawHand:
      tote->DrawNewHand();
      break;
    case Type::banishRandom: {
      const std::vector<Carving*> all = engine::World::FindObjectsOfType<Carving>();
      // An empty list has no index to draw, so the action ends before the random pick.
      if (all.empty()) break;
      Carving* picked = all[static_cast<size_t>(engine::Random::Range(0, int(all.size())))];
      Banish(*tote, picked->gameObject(), gm);
      break;
    }
    case Type::banishSelf:
      Banish(*tote, gameObject(), gm);
      break;
    case Type::getEnergyForEachSpaceDestroyed:
    case Type::getGoldForEachSpaceDestroyed: {
      if (!item) break;
      std::vector<engine::Ref<Item2>> found;
      std::vector<engine::Ref<GridSquare>> cells;
      item->FindItemsAndGridsinArea(found, cells, {Item2::Area::myPlaySpace},
                                    Item2::AreaDistance::all);
      Player* p = player ? player.Get() : engine::World::FindObjectOfType<Player>();
      for (const engine::Ref<Item2>& other : found) {
        if (!other) continue;
        // Each item is rounded on its own before it is paid. At a value of 0.4, three items of 3
        // cells give 1.2 each, so 1 + 1 + 1 = 3, where rounding the sum of 3.6 would give 4.
        const int amount = engine::RoundToEven(float(other->FindGridSpaces().size()) * value);
        if (type == Type::getEnergyForEachSpaceDestroyed) {
          if (p) p->ChangeAP(amount);
        } else if (gm) {
          gm->ChangeGold(amount);
        }
      }
      break;
    }
  }
}

}  // namespace game
