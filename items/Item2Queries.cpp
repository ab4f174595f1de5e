// Item2: the item's tint, and the static filters over item templates and items in the scene.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/CR8Manager.h"
#include "backpack/Carving.h"
#include "backpack/ItemBorderBackground.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/EventButton.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

using engine::Color;
using engine::Ref;
using ItemType = Item2::ItemType;
using Rarity = Item2::Rarity;
using TemplateList = std::vector<std::shared_ptr<engine::Template>>;
using Phase = GameManager::InventoryPhase;

// Tints of the item body and its border pieces.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};  // the selected combo item
constexpr Color kHalfGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kCarvingGrey{0.4f, 0.4f, 0.4f, 1};
constexpr Color kDarkGrey{0.2f, 0.2f, 0.2f, 1};
constexpr Color kBorderRed{0.6f, 0, 0, 1};  // border of a locked item
constexpr Color kBorderGrey{0.4f, 0.4f, 0.4f, 1};

// Cell positions are whole numbers; a small tolerance absorbs float noise from the transforms.
bool SameCell(engine::Vec2 a, engine::Vec2 b) { return (a - b).Length() < 1e-3f; }

bool InAreas(const std::vector<engine::Vec2>& areas, engine::Vec2 cell) {
  return std::any_of(areas.begin(), areas.end(), [&](engine::Vec2 a) { return SameCell(a, cell); });
}

bool IsInGrid(const Item2& item) {
  const ItemMovement* handle = item.itemMovement.Get();
  if (!handle) handle = item.gameObject()->GetComponent<ItemMovement>();
  return handle && handle->inGrid;
}

// What the filters need of a template's item, read from the root object's Item2 as the template
// stores it; fields it leaves out keep the item's defaults.
struct TemplateItem {
  bool present = false;
  std::vector<ItemType> types{ItemType::Weapon};
  Rarity rarity = Rarity::Common;
};

template <class E>
bool ReadMember(const nlohmann::json& value, E& out) {
  int v = 0;
  if (value.is_string()) {
    if (!EnumInfoOf(static_cast<E*>(nullptr)).ValueOf(value.get<std::string>(), v)) return false;
  } else if (value.is_number_integer()) {
    v = value.get<int>();
  } else {
    return false;
  }
  out = static_cast<E>(v);
  return true;
}

TemplateItem ReadTemplateItem(const engine::Template& source) {
  TemplateItem item;
  const nlohmann::json& root = source.root();
  auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return item;
  for (const nlohmann::json& component : *components) {
    auto type = component.find("type");
    if (type == component.end() || *type != "Item2") continue;
    item.present = true;
    auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return item;
    if (auto types = fields->find("itemType"); types != fields->end() && types->is_array()) {
      item.types.clear();
      for (const nlohmann::json& t : *types) {
        ItemType member{};
        if (ReadMember(t, member)) item.types.push_back(member);
      }
    }
    if (auto rarity = fields->find("rarity"); rarity != fields->end())
      ReadMember(*rarity, item.rarity);
    return item;
  }
  return item;
}

// The templates of `list` whose item passes `keep`, in list order.
template <class Pred>
TemplateList FilterTemplates(const TemplateList& list, Pred keep) {
  TemplateList out;
  for (const auto& t : list) {
    if (!t) continue;
    TemplateItem item = ReadTemplateItem(*t);
    if (item.present && keep(item)) out.push_back(t);
  }
  return out;
}

void Tint(engine::SpriteRenderer* renderer, Color color) {
  if (renderer) renderer->color = color;
}

}  // namespace

void Item2::SetColor() {
  // 1. Cached scene objects may be missing (an item made before its managers).
  GameManager* director = gameManager.Get();
  if (!director) director = GameManager::Instance.Get();
  if (!director) director = engine::World::FindObjectOfType<GameManager>();
  gameManager = director;
  // Each handle is resolved once: this runs for every item twice per effect resolution.
  GameFlowManager* flow = gameFlowManager.Get();
  if (!flow) {
    flow = engine::World::FindObjectOfType<GameFlowManager>();
    gameFlowManager = flow;
  }
  if (!player) player = engine::World::FindObjectOfType<Player>();
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  ItemMovement* handle = itemMovement.Get();
  if (!handle) {
    handle = gameObject()->GetComponent<ItemMovement>();
    itemMovement = handle;
  }

  auto applyBody = [&](Color c) {
    Tint(spriteRenderer.Get(), c);
    if (handle) Tint(handle->mousePreviewRenderer.Get(), c);
  };

  // 2. While the energy circuit runs a test, every item looks usable.
  CR8Manager* circuit = cR8Manager.Get();
  if (!circuit) {
    circuit = engine::World::FindObjectOfType<CR8Manager>();
    cR8Manager = circuit;
  }
  if (circuit && circuit->isTesting) {
    applyBody(kWhite);
    return;
  }

  // 3. The bonus reorganise item is always shown usable.
  if (director && director->reorgnizeItem.Get() == gameObject()) {
    applyBody(kWhite);
    return;
  }

  // 4. While the tutorial has the player sort the chest, every item looks usable. The director is
  // only consulted from the call after the one that found it.
  if (const TutorialManager* tutorial = tutorialManager.Get(); !tutorial) {
    tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
  } else if (tutorial->tutorialSequence == TutorialManager::TutorialSequence::organizeChest) {
    applyBody(kWhite);
    return;
  }

  // 5. The body tint.
  Color body = kWhite;
  const bool inGrid = handle && handle->inGrid;
  Carving* card = carving.Get();
  if (!card) {
    card = gameObject()->GetComponent<Carving>();
    carving = card;
  }
  const Item2* selected = flow ? flow->selectedItem.Get() : nullptr;
  if (card && !inGrid && !selected) {
    // A carving in the hand: half grey in a fight while its summoning can't be paid.
    if (flow && flow->battlePhase != GameFlowManager::BattlePhase::outOfBattle) {
      const int gold = GetCurrentCost(Cost::Type::gold, card->summoningCosts);
      const int energy = GetCurrentCost(Cost::Type::energy, card->summoningCosts);
      const int haveGold = director ? director->GetCurrentGold() : 0;
      const int haveEnergy = player ? player->AP : 0;
      if (gold > haveGold || energy > haveEnergy) body = kHalfGrey;
    }
  } else if (selected) {
    if (selected == this)
      body = kRed;
    else
      body = canBeComboed ? kWhite : kHalfGrey;
  } else {
    const int manaCost = GetCurrentCost(Cost::Type::mana, costs);
    EventButton* choice = director ? director->eventButton.Get() : nullptr;
    if (manaCost >= 1 && inGrid && flow && !flow->TestForMana(this, manaCost)) {
      body = kDarkGrey;
    } else if (director && director->inventoryPhase == Phase::choose && choice &&
               !MatchesItemTypes(itemType, choice->requiredItemType)) {
      body = kDarkGrey;
    } else if (director && director->inSpecialReorg &&
               !director->itemsForSpecialReorganization.empty() &&
               !Contains(director->itemsForSpecialReorganization,
                         Ref<engine::GameObject>(gameObject()))) {
      body = kDarkGrey;
    } else if (director && (director->inventoryPhase == Phase::inCombatMove ||
                            director->inventoryPhase == Phase::locked)) {
      if (CanBeUsedActive(false, costs, true))
        body = kWhite;
      else
        body = Contains(itemType, ItemType::Carving) ? kCarvingGrey : kDarkGrey;
    }
  }

  // 6. The body and its drag preview.
  applyBody(body);

  // 7. The border pieces.
  if (!handle) return;
  engine::Transform* borders = handle->itemBackgroundBordersParent.Get();
  if (!borders) return;
  const bool locked = IsLocked();
  for (engine::Transform* piece : borders->children()) {
    engine::GameObject* g = piece->gameObject();
    auto* renderer = g->GetComponent<engine::SpriteRenderer>();
    if (locked) {
      Tint(renderer, kBorderRed);
      continue;
    }
    if (director && director->inSpecialReorg && !director->itemsForSpecialReorganization.empty() &&
        !InAreas(director->areasForSpecialReorganization,
                 director->FindClosestGrid(piece->position()))) {
      Tint(renderer, kBorderGrey);
    } else if (auto* background = g->GetComponent<ItemBorderBackground>()) {
      Tint(renderer, background->storedColor);
    }
  }
}

void Item2::SetAllItemColors() {
  std::vector<Ref<Item2>> items;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) items.emplace_back(item);
  for (const Ref<Item2>& item : items)
    if (item) item->SetColor();
}

std::vector<std::shared_ptr<engine::Template>> Item2::GetItemOfType(ItemType type,
                                                                    const TemplateList& list) {
  return FilterTemplates(list, [&](const TemplateItem& i) { return Contains(i.types, type); });
}

std::vector<std::shared_ptr<engine::Template>> Item2::GetItemOfTypes(
    const std::vector<ItemType>& types, const TemplateList& list) {
  return FilterTemplates(list,
                         [&](const TemplateItem& i) { return ShareItemTypes(i.types, types); });
}

std::vector<std::shared_ptr<engine::Template>> Item2::GetItemOfRarity(Rarity rarity,
                                                                      const TemplateList& list) {
  return FilterTemplates(list, [&](const TemplateItem& i) { return i.rarity == rarity; });
}

std::vector<std::shared_ptr<engine::Template>> Item2::GetItemsOfRarities(
    const std::vector<Rarity>& rarities, const TemplateList& list) {
  return FilterTemplates(list, [&](const TemplateItem& i) { return Contains(rarities, i.rarity); });
}

Item2* Item2::FindSingleObjectOfType(ItemType type) {
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (Contains(item->itemType, type)) return item;
  return nullptr;
}

std::vector<Ref<Item2>> Item2::GetAllItemsCopies(const Item2& item,
                                                 const std::vector<Ref<Item2>>& items) {
  // Keys come from the object names, so items whose start-up has not run yet compare too.
  const std::string key = GetDisplayName(item.gameObject()->name());
  std::vector<Ref<Item2>> copies;
  for (const Ref<Item2>& r : items) {
    Item2* other = r.Get();
    if (other && IsInGrid(*other) && GetDisplayName(other->gameObject()->name()) == key)
      copies.push_back(r);
  }
  return copies;
}

}  // namespace game
