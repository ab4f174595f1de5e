/*
 * Runs a looping routine that slides marked items through ItemMovement::MoveItem, and paints item
 * materials from a breadth-first walk over neighbouring items. A request enters through
 * CheckForMovementPublic, where isRunning keeps a second routine from starting beside the first.
 * Painting after a load starts in SetAllMaterials, which prepares the materials and hands over to
 * CheckAllForValidPlacementPublic. That painter and the yes-or-no check both rest on ConnectedSet,
 * so they agree on which items are joined.
 */
#include "backpack/ItemMovementManager.h"

#include <algorithm>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"

namespace game {

using engine::Ref;

namespace {

// Doubles as a marker: the painting check recognises an item it outlined earlier by comparing its
// material's colour with this exact value.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

// Compares identity, not contents. Pass a live item: a null would match an entry whose object is
// gone.
bool Listed(const std::vector<Ref<Item2>>& list, const Item2* item) {
  return std::any_of(list.begin(), list.end(),
                     [item](const Ref<Item2>& r) { return r.Get() == item; });
}

bool IsAnchor(const RunType::RunProperty& property, const Item2* item) {
  const auto& anchors = property.assignedGameObject;
  return std::any_of(anchors.begin(), anchors.end(), [item](const Ref<engine::GameObject>& g) {
    return g && g.Get() == item->gameObject();
  });
}

engine::SpriteRenderer* RendererOf(Item2& item) {
  // Looked up on first use and kept on the item; the result is still null when the object has no
  // sprite renderer.
  if (!item.spriteRenderer)
    item.spriteRenderer = item.gameObject()->GetComponent<engine::SpriteRenderer>();
  return item.spriteRenderer.Get();
}

}  // namespace

PD_REGISTER_COMPONENT(ItemMovementManager) {}

void ItemMovementManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isRunning", isRunning, engine::kRunTimeOnly);
  engine::Field(v, "isCheckingForPuzzle", isCheckingForPuzzle, engine::kRunTimeOnly);
}

ItemMovementManager* ItemMovementManager::Find() {
  return engine::World::FindObjectOfType<ItemMovementManager>();
}

void ItemMovementManager::OnFirstFrame() {
  gameManager = GameManager::Instance ? GameManager::Instance.Get()
                                      : engine::World::FindObjectOfType<GameManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
}

void ItemMovementManager::CheckForMovementPublic() {
  if (!isRunning) StartRoutine(CheckForMovement());
}

engine::Routine ItemMovementManager::CheckForMovement() {
  // The nested passes, written as a loop: each pass that moved something is followed by another.
  isRunning = true;
  for (;;) {
    co_await engine::EndOfFrame{};
    co_await engine::NextFixedStep{};
    // The routine suspends between items, and an item may be destroyed meanwhile, so the list
    // holds Refs that are resolved again at each turn.
    std::vector<Ref<Item2>> snapshot;
    for (Item2* item : engine::World::FindObjectsOfType<Item2>()) snapshot.emplace_back(item);
    bool movedAny = false;
    for (const Ref<Item2>& ref : snapshot) {
      Item2* item = ref.Get();
      if (!item || item->destroyed) continue;
      auto* movement = item->gameObject()->GetComponent<ItemMovement>();
      if (!movement || !movement->inGrid) continue;
      engine::Vec2 direction;
      // Heavy is tested first, so an item with both marks sinks.
      if (item->CheckForStatusEffect(Item2::ItemStatusEffect::Type::heavy))
        direction = {0, -1};
      else if (item->CheckForStatusEffect(Item2::ItemStatusEffect::Type::buoyant))
        direction = {0, 1};
      else
        continue;
      bool moved = false;
      // One call slides the item as far as it fits. A heavy item resting on another heavy one is
      // blocked while the lower one is in its way; if the upper is visited first, it follows in
      // the next pass.
      movement->MoveItem(direction, 0, movement->transform()->position(), moved);
      if (moved) {
        movedAny = true;
        co_await engine::NextFixedStep{};
      }
    }
    if (!movedAny) break;
  }
  // Runs while isRunning is still set, so a movement request made from inside this call starts no
  // second routine.
  if (GameFlowManager* flow = gameFlowManager ? gameFlowManager.Get()
                                              : engine::World::FindObjectOfType<GameFlowManager>())
    flow->CheckConstants();
  isRunning = false;
}

bool ItemMovementManager::CheckForValidPlacement(const Item2& neighbour, const Item2& item) {
  return Item2::ShareItemTypes(neighbour.itemType, item.itemType) ||
         neighbour.rarity == item.rarity;
}

void ItemMovementManager::FindAdjacentItems(Item2& item, std::vector<Ref<Item2>>& validItems) {
  std::vector<Ref<Item2>> found;
  std::vector<Ref<GridSquare>> cells;
  item.FindItemsAndGridsinArea(found, cells, {Item2::Area::adjacent}, Item2::AreaDistance::all);
  // The Listed test keeps an item from being appended twice, which is also what lets the growing
  // walk in ConnectedSet come to an end.
  for (const Ref<Item2>& neighbour : found)
    if (neighbour && !Listed(validItems, neighbour.Get()) &&
        CheckForValidPlacement(*neighbour, item))
      validItems.push_back(neighbour);
}

std::vector<Ref<Item2>> ItemMovementManager::ConnectedSet(const RunType::RunProperty& property) {
  std::vector<Ref<Item2>> valid;
  for (const Ref<engine::GameObject>& anchor : property.assignedGameObject) {
    if (!anchor) continue;
    auto* movement = anchor->GetComponent<ItemMovement>();
    Item2* item = anchor->GetComponent<Item2>();
    // An anchor outside the grid starts no chain, and one assigned twice is entered once.
    if (item && movement && movement->inGrid && !Listed(valid, item)) valid.emplace_back(item);
  }
  // `valid` grows while it is walked: a breadth-first search in which each step shares a type
  // or a rarity with the item it was reached from.
  for (size_t j = 0; j < valid.size(); ++j) {
    // Copied, not referenced: FindAdjacentItems appends to `valid`, and a reallocation would leave
    // a reference into it dangling.
    Ref<Item2> from = valid[j];
    if (from) FindAdjacentItems(*from, valid);
  }
  return valid;
}

// An empty grid passes. With items in the grid but no anchor there, the connected set is empty and
// the check fails.
bool ItemMovementManager::CheckAllForValidPlacementBool(const RunType::RunProperty& property) {
  const std::vector<Ref<Item2>> valid = ConnectedSet(property);
  for (const Ref<Item2>& item : Item2::GetAllItemsInGrid())
    if (item && !Listed(valid, item.Get())) return false;
  return true;
}

void ItemMovementManager::CheckAllForValidPlacementPublic(const RunType::RunProperty& property) {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  std::shared_ptr<engine::Material> standard = gm ? gm->standardItemMaterial : nullptr;
  std::shared_ptr<engine::Material> outline = gm ? gm->outlineItemMaterial : nullptr;
  const std::vector<Ref<Item2>> inPlay = Item2::GetAllItemsInGrid();
  // Items out of play lose any outline, except anchors, which keep theirs while they wait outside
  // the grid.
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (!Listed(inPlay, item) && !IsAnchor(property, item))
      if (engine::SpriteRenderer* r = RendererOf(*item)) r->SetSharedMaterial(standard);
  const std::vector<Ref<Item2>> valid = ConnectedSet(property);
  for (const Ref<Item2>& ref : inPlay) {
    Item2* item = ref.Get();
    if (!item) continue;
    engine::SpriteRenderer* r = RendererOf(*item);
    if (!r) continue;
    if (Listed(valid, item)) {
      const auto material = r->sharedMaterial();
      // Resetting just the red ones leaves an anchor's blue outline alone.
      if (material && material->color() == kRed) r->SetSharedMaterial(standard);
    } else {
      r->SetSharedMaterial(outline);
      // Coloured through the renderer's material() and not on `outline` itself, which
      // SetAllMaterials paints blue for the anchors.
      r->material()->SetColor(kRed);
    }
  }
}

void ItemMovementManager::SetAllMaterials() {
  auto property = RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::puzzleMode);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  std::shared_ptr<engine::Material> standard = gm ? gm->standardItemMaterial : nullptr;
  std::shared_ptr<engine::Material> outline = gm ? gm->outlineItemMaterial : nullptr;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (engine::SpriteRenderer* r = RendererOf(*item); r && !r->sharedMaterial())
      r->SetSharedMaterial(standard);
  if (!property) return;
  for (const Ref<engine::GameObject>& anchor : property->assignedGameObject)
    if (anchor)
      if (auto* r = anchor->GetComponent<engine::SpriteRenderer>()) r->SetSharedMaterial(outline);
  if (outline) outline->SetColor(kBlue);
  // Comes last because the check reads the colours set above: a connected anchor must already be
  // blue to be told from a red item.
  CheckAllForValidPlacementPublic(*property);
}

}  // namespace game
