/*
 * Pushes a line of items one way across the grid, and previews that push. Chains finds the items
 * and the direction for both Cram and CramHightlight, so the preview marks what a push would move
 * while the grid stays unchanged. The search starts beside the origin item and widens ring by
 * ring. Highlights stay until EndCramHighlights runs, directly or through the routine that waits
 * for a fixed step.
 */
#include "items/Satchel.h"

#include <algorithm>

#include "backpack/GridSquare.h"
#include "backpack/ItemAnimationProxy.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "run/GameManager.h"

namespace game {

using engine::Ref;
using engine::Vec2;
using Handles = std::vector<Ref<ItemMovement>>;

namespace {
constexpr engine::Color kPreviewHighlight{1, 1, 1, 1};

// Compares by identity. A null handle would match an empty reference in the list, so callers test
// for null first.
bool Holds(const Handles& list, const ItemMovement* handle) {
  return std::any_of(list.begin(), list.end(),
                     [handle](const Ref<ItemMovement>& h) { return h.Get() == handle; });
}
}  // namespace

PD_REGISTER_COMPONENT(Satchel) {}

Satchel::Satchel() = default;
Satchel::~Satchel() = default;

void Satchel::OnFirstFrame() {
  gameManager = engine::World::FindObjectOfType<GameManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  objs.clear();
}

Vec2 Satchel::TranslateItemAreaToVector(Area area, const engine::Transform& transformToUse) {
  switch (Item2::TranslateArea(area, transformToUse)) {
    case Area::top:
      return {0, 1};
    case Area::bottom:
      return {0, -1};
    case Area::left:
      return {-1, 0};
    case Area::right:
      return {1, 0};
    // An area that does not map to one of the four sides gives no direction, so a chain found with
    // it is told to move by nothing.
    default:
      return {0, 0};
  }
}

Handles Satchel::FindAdjacentItems(Item2& originItem, Area area, AreaDistance areaDistance) {
  std::vector<Ref<Item2>> items;
  std::vector<Ref<GridSquare>> grids;
  originItem.FindItemsAndGridsinArea(items, grids, {area}, areaDistance);
  Handles found;
  // The grid squares found are ignored, and items without a movement handle are left out because
  // they could not be pushed.
  for (const Ref<Item2>& item : items)
    if (item)
      if (ItemMovement* handle = ItemMovement::Of(item.Get())) found.emplace_back(handle);
  return found;
}

void Satchel::FindAdjacentItems(Handles& allItemsFoundSoFar, const Handles& itemsToSearchFrom,
                                Handles& itemsFound, Area area, AreaDistance areaDistance) {
  // itemsFound must not be the list being searched from, or this would empty it before the loop
  // starts.
  itemsFound.clear();
  for (const Ref<ItemMovement>& from : itemsToSearchFrom) {
    if (!from || !from->myItem) continue;
    for (const Ref<ItemMovement>& next :
         FindAdjacentItems(*from->myItem.Get(), area, areaDistance)) {
      // Skipping known items is what ends the search: two items that find each other would
      // otherwise be added in turn forever.
      if (!next || !next->inGrid || Holds(allItemsFoundSoFar, next.Get())) continue;
      // Added at once, not after the loop, so an item touching two items of the same ring is taken
      // only once.
      allItemsFoundSoFar.push_back(next);
      itemsFound.push_back(next);
    }
  }
}

Handles Satchel::Chains(Item2& originItem, Area area, AreaDistance areaDistance,
                        Area directionalOverride, Vec2& direction) {
  const engine::Transform& turn = *originItem.transform();
  direction = TranslateItemAreaToVector(area, turn);
  Area growIn = Item2::TranslateArea(area, turn);
  const Handles first = FindAdjacentItems(originItem, growIn, areaDistance);
  // Area::self stands for no override. The first ring has already been found with the plain area:
  // with area right and override top, the chain starts with the items on the right and grows
  // upwards from them.
  if (directionalOverride != Area::self) {
    direction = TranslateItemAreaToVector(directionalOverride, turn);
    growIn = directionalOverride;  // the chain grows in the override itself, unmapped
  }
  if (first.empty()) return {};
  Handles chain = first;
  Handles frontier = first;
  while (!frontier.empty()) {
    Handles found;
    // The caller's distance applies to the first ring only. With closest, the first item may lie
    // across a gap, but each further link must be adjacent to one already found.
    FindAdjacentItems(chain, frontier, found, growIn, AreaDistance::adjacent);
    frontier = std::move(found);
  }
  return chain;
}

void Satchel::Cram(Item2* originItem, Area area, AreaDistance areaDistance,
                   Area directionalOverride) {
  if (!originItem) return;
  Vec2 direction;
  // The whole chain is collected before anything moves, since each move changes what a search
  // would find.
  const Handles chain = Chains(*originItem, area, areaDistance, directionalOverride, direction);
  for (const Ref<ItemMovement>& link : chain) {
    if (!link) continue;
    link->SimpleMove(direction);
    // Tested again because the item may be gone after its move.
    if (link) link->ConsiderCramDestroy();
  }
  // A link that moved onto the next link's cell had that cell opened again when the next one
  // left it; every item still in the grid covers its cells once all have moved.
  for (const Ref<ItemMovement>& link : chain)
    if (link && link->inGrid) link->CoverCells();
}

void Satchel::CramHightlight(Item2* originItem, Area area, AreaDistance areaDistance,
                             Area directionalOverride) {
  if (!originItem) return;
  // Set even when the chain turns out empty, so EndCramHighlights is needed after every preview.
  showingHighlight = true;
  Vec2 direction;
  for (const Ref<ItemMovement>& link :
       Chains(*originItem, area, areaDistance, directionalOverride, direction))
    if (link) link->CreateHighlight(kPreviewHighlight);
}

void Satchel::EndCramHighlights() {
  showingHighlight = false;
  ItemMovement::RemoveAllHighlights();
}

engine::Routine Satchel::ClearHighLightAfterFixedUpdate() {
  co_await engine::NextFixedStep{};
  EndCramHighlights();
}

void Satchel::DropAway(engine::Vec3 pos, float rot, const engine::SpriteRenderer* spriteRenderer) {
  // Without a template or a sprite to copy there is simply no animation.
  if (!dropAwayPrefab || !spriteRenderer) return;
  engine::GameObject* made = engine::Instantiate(*dropAwayPrefab, pos, rot);
  auto* proxy = made ? made->GetComponent<ItemAnimationProxy>() : nullptr;
  if (!proxy) return;
  proxy->CopySprite(*spriteRenderer);
  // The copy stays where the item was while it shrinks and turns.
  proxy->FlyTo({pos.x, pos.y}, {pos.x, pos.y});
}

// Only the drop-away template is lasting data; the managers are looked up again on the first
// frame.
void Satchel::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
  engine::Field(v, "dropAwayPrefab", dropAwayPrefab);
  engine::Field(v, "objs", objs, engine::kRunTimeOnly);
  engine::Field(v, "showingHighlight", showingHighlight, engine::kRunTimeOnly);
}

}  // namespace game
