// Item2: create effects, which bring new items into play for the player to place, or make one in
// place of the owning item.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "progression/PlayerStatTracking.h"
#include "run/GameManager.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using CreateType = Item2::CreateEffect::CreateType;
using Phase = GameManager::InventoryPhase;

namespace {

constexpr const char* kItemsCreatedStat = "Items created";

void CountCreated() {
  if (PlayerStatTracking* stats = PlayerStatTracking::main()) stats->AddStat(kItemsCreatedStat, 1);
}

engine::Transform* ItemsParentOf(GameManager* director) {
  return director && director->itemsParent ? director->itemsParent->transform() : nullptr;
}

// A new item that has gone (merged into a stack) or is still merging needs no placing.
bool NeedsPlacing(const Ref<GameObject>& object) {
  // Used after the settling waits in PlaceNewItems: a new stackable may have merged and vanished
  // by then, or still be combining. An item without StackableItem needs placing as long as it
  // exists.
  if (!object) return false;
  const auto* stack = object->GetComponent<StackableItem>();
  return !stack || !stack->combining;
}

// The new items of `set`, `trueRandom` and `byType`, made at once; the loose-item routine starts.
std::vector<Ref<GameObject>> MakeNewItems(Item2& owner, const Item2::CreateEffect& effect,
                                          GameManager* director) {
  std::vector<Ref<GameObject>> made;
  // Null results are dropped here, so the list holds only objects that were made, and the
  // statistic rises once for each of them.
  auto keep = [&made](GameObject* object) {
    if (!object) return;
    made.emplace_back(object);
    CountCreated();
  };
  switch (effect.createType) {
    case CreateType::set: {
      // The count is taken from the unfiltered list and the draws from the valid templates, so 3
      // listed with 2 valid make 2 items. `left` also falls when a null template is drawn, which
      // keeps the loop bounded.
      size_t left = effect.itemsToCreate.size();
      std::vector<std::shared_ptr<engine::Template>> pool =
          director ? director->ItemsValidToSpawn(effect.itemsToCreate, false)
                   : effect.itemsToCreate;
      while (left > 0 && !pool.empty()) {
        std::shared_ptr<engine::Template> chosen = Item2::ChooseRandomAndRemoveFromList(pool);
        if (chosen)
          keep(engine::Instantiate(*chosen, Vec3{0, 0, 0}, 0.0f, ItemsParentOf(director)));
        --left;
      }
      break;
    }
    case CreateType::trueRandom: {
      std::vector<std::shared_ptr<engine::Template>> pool =
          director ? director->ItemsValidToSpawn(effect.itemsToCreate, false)
                   : effect.itemsToCreate;
      if (std::shared_ptr<engine::Template> chosen = Item2::ChooseRandomFromList(pool)) {
        // A single item is drawn and placed at the owner's position with z lowered by 1, unlike
        // `set`, which starts its items at the origin and leaves them to the loose-item routine.
        const Vec3 at = owner.transform()->position();
        keep(engine::Instantiate(*chosen, Vec3{at.x, at.y, at.z - 1}, 0.0f,
                                 ItemsParentOf(director)));
      }
      break;
    }
    case CreateType::byType:
      if (director) keep(director->SpawnItem(effect.typesToCreate, effect.raritiesToCreate, false));
      break;
    default:
      break;
  }
  if (director) director->StartRoutine(director->MoveItems(Vec2{0, 0}));
  return made;
}

// Placing the new items in the cells of the effect's areas, through the forced placement.
engine::Routine PlaceNewItems(Ref<Item2> self, std::shared_ptr<Item2::CreateEffect> effect,
                              std::vector<Ref<GameObject>> made) {
  // The target cells are collected before the first wait, while the owner is known to exist; it
  // may be gone afterwards. The positions are local to the parent of the cells.
  std::vector<Vec2> targets;
  {
    std::vector<Ref<Item2>> found;
    std::vector<Ref<GridSquare>> grids;
    self->FindItemsAndGridsinArea(found, grids, effect->areasToCreateTheItem,
                                  Item2::AreaDistance::all);
    for (const auto& grid : grids)
      if (grid)
        targets.push_back(
            {grid->transform()->localPosition().x, grid->transform()->localPosition().y});
  }
  // Lets a new stackable item settle into a stack before anything is prompted.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::WaitSeconds{0.1f};

  // Vanished objects go first, since the loop below dereferences the rest. An empty list also
  // satisfies none_of, so nothing made means no prompt. If at least one item needs placing, all
  // that remain are handed over.
  std::erase_if(made, [](const Ref<GameObject>& o) { return !o; });
  if (std::none_of(made.begin(), made.end(), NeedsPlacing)) co_return;

  std::vector<std::string> names;
  for (const auto& object : made) {
    const Item2* item = object->GetComponent<Item2>();
    names.push_back(item ? item->displayName : object->name());
  }
  // The owner may have been destroyed during the waits; the global director then takes over, so
  // the new items can still be placed.
  GameManager* director = self ? self->RunDirector() : GameManager::Instance.Get();
  if (!director) co_return;
  if (director->promptText) director->promptText->text = Item2::CreatePromptText(names);
  director->StartRoutine(director->ShowPromptText());
  director->EnterSpecialOrganization(made, targets, true, false);

  // Holds this routine until the player has left the placing phase, so whoever awaits the effect
  // continues only then. The director is tested again each frame because it can disappear in
  // between.
  while (director && director->inventoryPhase == Phase::specialReorganization)
    co_await engine::NextFrame{};
  co_await engine::WaitSeconds{0.3f};
  co_await engine::NextFixedStep{};
}

// A new item in the owner's place, when the owner lies wholly on grid cells.
engine::Routine Replace(Ref<Item2> self, std::shared_ptr<Item2::CreateEffect> effect) {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self || !self->itemMovement) co_return;
  const Vec3 at = self->transform()->position();
  std::vector<GameObject*> cells, items;
  self->itemMovement->TestAtPosition({at.x, at.y}, cells, items, 1, false);
  const int need = ItemMovement::GetSpacesNeededStatic(self->gameObject());
  // Nothing to draw from: no item is made.
  if (effect->itemsToCreate.empty()) co_return;
  // The draw comes before the test for enough cells, so a random number is used even when the
  // owner does not fit. Moving it below the test would change how many draws are taken.
  const auto index =
      static_cast<size_t>(engine::Random::Range(0, static_cast<int>(effect->itemsToCreate.size())));
  // `need` is the number of spaces the owner takes up. With 3 needed and only 2 cells beneath it,
  // the owner hangs over the edge and no item is made.
  if (static_cast<int>(cells.size()) != need) co_return;
  const std::shared_ptr<engine::Template>& chosen = effect->itemsToCreate[index];
  if (!chosen) co_return;

  GameObject* made =
      engine::Instantiate(*chosen, at, self->transform()->rotation(), self->transform()->parent());
  if (!made) co_return;
  made->transform()->SetLocalScale({1, 1, 1});
  // Held as a Ref across the waits because the new item may be destroyed meanwhile. It is
  // registered in the grid and counted only if it is still there.
  Ref<GameObject> object(made);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!object) co_return;
  if (auto* handle = object->GetComponent<ItemMovement>()) handle->AddToGrid();
  CountCreated();
}

engine::Routine Create(Ref<Item2> self, std::shared_ptr<Item2::CreateEffect> effect) {
  if (!self || !effect) co_return;
  switch (effect->createType) {
    case CreateType::replace:
      co_await Replace(self, effect);
      break;
    case CreateType::set:
    case CreateType::trueRandom:
    case CreateType::byType: {
      std::vector<Ref<GameObject>> made = MakeNewItems(*self, *effect, self->RunDirector());
      co_await PlaceNewItems(self, effect, std::move(made));
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The routine keeps a Ref to the item instead of a bare `this`, so it can tell when the item is
// gone, and shares ownership of the effect, which therefore stays alive through the waits.
engine::Routine Item2::ApplyCreateEffect(std::shared_ptr<CreateEffect> createEffect) {
  return Create(Ref<Item2>(this), std::move(createEffect));
}

std::string Item2::CreatePromptText(const std::vector<std::string>& names) {
  std::string text = "Add ";
  const int count = static_cast<int>(names.size());
  int distinct = 0;
  for (const std::string& raw : names) {
    const std::string name(engine::Trim(raw));
    // The search starts at 4, just behind "Add ". A repeated name is marked at its first place
    // instead of being listed again: Bomb and Bomb give "Add 2x Bomb!". The empty check is needed
    // because an empty string would be found at once.
    if (const auto at = text.find(name, 4); !name.empty() && at != std::string::npos) {
      text.insert(at, "2x ");
      continue;
    }
    // Two names give "Add Key and Bomb!", three give "Add Key, Bomb, and Rope!". `count` includes
    // repeats while `distinct` does not, so Bomb, Bomb, Key reads "Add 2x Bomb, Key!".
    if (distinct == 1 && count == 2)
      text += " and ";
    else if (distinct > 0)
      text += distinct < count - 1 ? ", " : ", and ";
    text += name;
    ++distinct;
  }
  return text + "!";
}

}  // namespace game
