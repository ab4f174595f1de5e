// GameFlowManager: the mana network, the stones and items connected to an item through conductive
// items and other stones, and paying and giving mana along those paths.
#include <algorithm>
#include <vector>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "combat/ManaFlow.h"
#include "dungeon/PathFinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "items/Item2.h"
#include "items/ManaStone.h"
#include "run/Singleton.h"

namespace game {

using Found = std::vector<PathFinding::TransformAndPath>;
using Location = PathFinding::Location;
using engine::GameObject;
using engine::Transform;

namespace {

// Mana paths are short: a stone more than this many cells away is not connected.
constexpr int kMaxPathSteps = 30;
// A stone holding more than this stands for unlimited mana and is never drawn from.
constexpr int kMostDrawablePower = 998;
const std::vector<std::string> kDirections{"n", "s", "e", "w"};

// The placed item whose object or one of its parents `object` is: the item and its handle, with
// the handle in the grid. Null for anything else (a cell, an item outside the grid).
Item2* PlacedItemOf(const GameObject* object) {
  Item2* item = object->GetComponentInParent<Item2>(true);
  const ItemMovement* handle = object->GetComponentInParent<ItemMovement>(true);
  return item && handle && handle->inGrid ? item : nullptr;
}

std::vector<GameObject*> ObjectsAt(const Location& location) {
  return PathFinding::GetObjectsAtVector(location.position.x, location.position.y);
}

// The search from every cell of the item; what it finds, each goal once, in the order found.
Found SearchConnected(Item2* activeItem, const PathFinding::ItemTest& goal) {
  if (!activeItem) return {};
  const ItemMovement* handle = ItemMovement::Of(activeItem);
  if (!handle) return {};
  const std::vector<engine::Vec2> cells = handle->FindAllColliders();
  if (cells.empty()) return {};
  Found found =
      PathFinding::SearchForItems(activeItem, cells.front(), kMaxPathSteps,
                                  &GameFlowManager::AcceptableSpaceForManaFlow, goal, kDirections);
  Found once;
  for (PathFinding::TransformAndPath& pair : found) {
    const bool seen =
        std::any_of(once.begin(), once.end(), [&](const auto& kept) { return kept.t == pair.t; });
    if (!seen) once.push_back(std::move(pair));
  }
  return once;
}

ManaStone* StoneOf(const PathFinding::TransformAndPath& pair) {
  return pair.t ? pair.t->gameObject()->GetComponentInChildren<ManaStone>(true) : nullptr;
}

// A flow visual at `at` under `parent`, walking `path` from its last point to its first.
void StartFlowVisual(const std::shared_ptr<engine::Template>& prefab, engine::Vec3 at,
                     Transform* parent, std::vector<engine::Vec2> path) {
  if (!prefab) return;
  at.z -= 1;  // towards the viewer, over the items
  GameObject* visual = engine::Instantiate(*prefab, at, 0.0f, parent);
  if (!visual) return;
  ManaFlow* flow = visual->GetComponent<ManaFlow>();
  if (!flow) flow = visual->GetComponentInChildren<ManaFlow>(true);
  if (flow) flow->StartRoutine(flow->FlowManaAnimation(std::move(path)));
}

}  // namespace

Transform* GameFlowManager::AcceptableSpaceForManaFlow(const Location& location) {
  for (GameObject* object : ObjectsAt(location)) {
    const Item2* item = PlacedItemOf(object);
    if (!item) continue;
    // The first placed item decides: a plain item blocks even with a conductor under it.
    const bool conducts = item->CheckForStatusEffect(Item2::ItemStatusEffect::Type::conductive) ||
                          Contains(item->itemType, Item2::ItemType::ManaStone);
    return conducts ? object->transform() : nullptr;
  }
  return nullptr;
}

Transform* GameFlowManager::AcceptableManaStone(const Location& location) {
  for (GameObject* object : ObjectsAt(location)) {
    const Item2* item = object->GetComponent<Item2>();
    if (!item) continue;
    const ItemMovement* handle = object->GetComponentInParent<ItemMovement>(true);
    if (handle && handle->inGrid && Contains(item->itemType, Item2::ItemType::ManaStone))
      return object->transform();
  }
  return nullptr;
}

Transform* GameFlowManager::AcceptableItem(const Location& location) {
  for (GameObject* object : ObjectsAt(location))
    if (Item2* item = PlacedItemOf(object)) return item->transform();
  return nullptr;
}

Found GameFlowManager::FindAllManaStonesFromAllColliders(Item2* activeItem) {
  return SearchConnected(
      activeItem, [this](const Location& location) { return AcceptableManaStone(location); });
}

Found GameFlowManager::FindAllItemsOfTypeConnected(Item2* activeItem) {
  return SearchConnected(activeItem, &GameFlowManager::AcceptableItem);
}

bool GameFlowManager::TestForMana(Item2* activeItem, int cost) {
  int held = 0;
  for (const auto& pair : FindAllManaStonesFromAllColliders(activeItem))
    if (const ManaStone* stone = StoneOf(pair)) held += stone->currentPower;
  return held >= cost;
}

void GameFlowManager::FlowMana(Item2* activeItem, int manaCost) {
  const Found stones = FindAllManaStonesFromAllColliders(activeItem);
  const Singleton* settings = Singleton::Instance();
  const bool animations = settings && settings->playerAnimations;
  while (manaCost > 0) {
    // The emptiest stone that still holds some (and is not unlimited) gives first.
    const PathFinding::TransformAndPath* chosen = nullptr;
    ManaStone* stone = nullptr;
    for (const auto& pair : stones) {
      ManaStone* candidate = StoneOf(pair);
      if (!candidate || candidate->currentPower < 1 || candidate->currentPower > kMostDrawablePower)
        continue;
      if (!stone || candidate->currentPower < stone->currentPower) {
        stone = candidate;
        chosen = &pair;
      }
    }
    // What the stones cannot cover stays unpaid; the usability test refuses such uses first.
    if (!stone) return;
    const int held = stone->currentPower;
    stone->currentPower = std::max(0, held - manaCost);
    if (animations)
      StartFlowVisual(manaFlowPrefab, chosen->t->position(), chosen->t->parent(), chosen->pathList);
    manaCost -= held;
  }
}

void GameFlowManager::FlowPositiveMana(Item2* activeItem, int amountToAdd) {
  if (!activeItem) return;
  const Found stones = FindAllManaStonesFromAllColliders(activeItem);
  while (amountToAdd > 0) {
    // The fullest stone with room takes first; what overflows goes on to the next.
    const PathFinding::TransformAndPath* chosen = nullptr;
    ManaStone* stone = nullptr;
    for (const auto& pair : stones) {
      ManaStone* candidate = StoneOf(pair);
      if (!candidate || candidate->currentPower >= candidate->maxPower) continue;
      if (!stone || candidate->currentPower > stone->currentPower) {
        stone = candidate;
        chosen = &pair;
      }
    }
    // With every stone full the rest is lost.
    if (!stone) return;
    amountToAdd += stone->currentPower;
    stone->currentPower = std::min(amountToAdd, stone->maxPower);
    // The visual leaves the item and ends on the stone itself.
    std::vector<engine::Vec2> path = chosen->pathList;
    const engine::Vec3 stoneAt = chosen->t->position();
    path.push_back({stoneAt.x, stoneAt.y});
    std::reverse(path.begin(), path.end());
    StartFlowVisual(manaFlowPrefab, activeItem->transform()->position(), chosen->t->parent(),
                    std::move(path));
    amountToAdd -= stone->maxPower;
  }
}

}  // namespace game
