// The two ends of an item handle's life: the first-frame set-up that a load repeats, the
// two-step destruction, and the routines that finish a purchase.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/ItemMovementManager.h"
#include "backpack/Tote.h"
#include "combat/AnimationEvent.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Store.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/Satchel.h"
#include "items/Status.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"

namespace game {

namespace {

// Halves go to the even neighbour; a collider covers one cell at least.
float WholeCells(float v) { return std::max(1.0f, std::nearbyint(v)); }

bool HasType(const Item2& item, Item2::ItemType type) {
  return std::find(item.itemType.begin(), item.itemType.end(), type) != item.itemType.end();
}

// The player's health is held at 0 by the status: the run is over.
void EndRun() {
  Status* status = GameFlowManager::PlayerStatus().Get();
  if (!status)
    if (Player* p = engine::World::FindObjectOfType<Player>()) status = p->stats.Get();
  if (status) status->SetHealth(-999);
}

// A fresh particle object from `source`, drawn with the item's sprite.
engine::GameObject* NewParticles(engine::Transform* source, engine::GameObject* item,
                                 engine::SpriteRenderer* itemRenderer) {
  engine::GameObject* copy =
      engine::Instantiate(source->gameObject(), item->transform()->position(),
                          item->transform()->rotation(), item->transform());
  if (!copy) return nullptr;
  copy->SetActive(true);
  if (itemRenderer)
    for (auto* r : copy->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      r->sortingOrder = itemRenderer->sortingOrder;
      r->sortingLayerName = itemRenderer->sortingLayerName;
    }
  return copy;
}

// The off-grid bob's phase in [0, 1). It has a generator of its own: a draw from the shared one
// would move every later draw of a seeded run. The fixed seed gives a scripted run the same
// phases, and so the same pictures, at every launch.
float NextBobPhase() {
  static std::minstd_rand stream(20261231u);
  const double span = static_cast<double>(stream.max() - stream.min()) + 1.0;
  return static_cast<float>(static_cast<double>(stream() - stream.min()) / span);
}

}  // namespace

ItemMovement* ItemMovement::Of(Item2* item) {
  if (!item) return nullptr;
  if (!item->itemMovement) item->itemMovement = item->gameObject()->GetComponent<ItemMovement>();
  return item->itemMovement.Get();
}

ItemMovement* ItemMovement::Of(const engine::GameObject* object) {
  if (!object) return nullptr;
  if (Item2* item = object->GetComponent<Item2>()) return Of(item);
  return object->GetComponent<ItemMovement>();
}

void ItemMovement::OnCreate() {
  if (mousePreview)
    mousePreviewRenderer = mousePreview->gameObject()->GetComponent<engine::SpriteRenderer>();
}

void ItemMovement::OnFirstFrame() {
  saveManager = engine::World::FindObjectOfType<SaveManager>();
  player = engine::World::FindObjectOfType<Player>();
  bounceTime = NextBobPhase();
  _tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
  // Under the item parent the item belongs to the backpack, and a run save keeps it with it.
  SetupPositionAndParent();
  SetupAfterSavingAndLoading();
}

void ItemMovement::SetupAfterSavingAndLoading() {
  if (!saveManager) saveManager = engine::World::FindObjectOfType<SaveManager>();
  if (!seenBefore) {
    seenBefore = true;
    if (auto* stats = engine::World::FindObjectOfType<PlayerStatTracking>())
      stats->AddStat("Items seen", 1);
  }
  SaveManager* saves = saveManager.Get();
  engine::GameObject* self = gameObject();
  // Items get the shared controller only where the scene names one; without it an item keeps
  // whatever animator its template gave it.
  if (saves && saves->itemController) {
    auto* a = self->GetComponent<engine::Animator>();
    if (!a) a = self->AddComponent<engine::Animator>();
    a->SetController(saves->itemController);
    if (!self->GetComponent<AnimationEvent>()) self->AddComponent<AnimationEvent>();
  }
  animator = self->GetComponent<engine::Animator>();
  itemsReplacedByThisCurse = {};
  FindManagers();
  levelUpManager = engine::World::FindObjectOfType<LevelUpManager>();
  itemMovementManager = engine::World::FindObjectOfType<ItemMovementManager>();
  myItem = self->GetComponent<Item2>();
  // A still body of its own, so that physics treats the item as one piece that nothing moves; a
  // loaded item, or one whose template brings a body, keeps the one it has.
  if (!self->GetComponent<engine::Rigidbody2D>())
    self->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::Rigidbody2D::BodyType::Static);
  spriteRenderer = self->GetComponent<engine::SpriteRenderer>();
  // The preview copy is made again from the scene's model where it has one; a template's own
  // preview stays otherwise.
  if (saves && saves->mousePreviewToCopy) {
    if (mousePreview) engine::Destroy(mousePreview->gameObject());
    engine::GameObject* preview =
        engine::Instantiate(saves->mousePreviewToCopy->gameObject(), transform()->position(),
                            transform()->rotation(), transform());
    if (preview) {
      preview->SetActive(true);
      preview->transform()->SetSiblingIndex(0);
      preview->SetName("MousePreview");
      mousePreview = preview->transform();
      mousePreviewRenderer = preview->GetComponent<engine::SpriteRenderer>();
      // The copy shows the item's own picture, drawn as the item draws it.
      engine::SpriteRenderer* look = mousePreviewRenderer.Get();
      if (look && spriteRenderer) {
        look->sprite = spriteRenderer->sprite;
        look->drawMode = spriteRenderer->drawMode;
        look->size = spriteRenderer->size;
        look->color = spriteRenderer->color;
        look->sortingOrder = spriteRenderer->sortingOrder;
        look->sortingLayerName = spriteRenderer->sortingLayerName;
      }
      if (animator) animator->Rebind();
    }
  }
  if (myParticles && myItem && saves) {
    engine::Transform* source = nullptr;
    if (HasType(*myItem, Item2::ItemType::Curse))
      source = saves->curseParticles.Get();
    else if (HasType(*myItem, Item2::ItemType::Relic))
      source = saves->relicParticles.Get();
    if (source) {
      engine::Destroy(myParticles.Get());
      myParticles = NewParticles(source, self, spriteRenderer.Get());
    }
  }
  if (!spriteRenderer) engine::Log::Error(self->name() + " : spriteRenderer==null");
  boxCollider2Ds.clear();
  for (auto* box : self->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
    box->SetSize({WholeCells(box->size().x), WholeCells(box->size().y)});
    boxCollider2Ds.emplace_back(box);
  }
  // An object without boxes has no shape to measure and keeps the extent it was given.
  if (!boxCollider2Ds.empty()) SetSize();
  SetupParticles();
  // A loaded item lies in the grid again: its border is built afresh, replacing any piece left.
  if (inGrid) CreateBorder();
  StartRoutine(IncreaseSize());
}

void ItemMovement::DelayDestroy(Item2& item) {
  if (ItemMovement* movement = Of(item))
    movement->DelayDestroy();
  else {
    item.destroyed = true;
    engine::Destroy(item.gameObject());
  }
}

namespace {
// Cells of the item's boxes (their centres, in the world) over which no grid cell lies.
int CellsOffTheGrid(engine::GameObject& item) {
  int off = 0;
  for (auto* box : item.GetComponentsInChildren<engine::BoxCollider2D>(true)) {
    const engine::Vec2 size = box->size();
    const int width = static_cast<int>(engine::RoundToEven(size.x));
    const int height = static_cast<int>(engine::RoundToEven(size.y));
    for (int i = 0; i < width; ++i)
      for (int j = 0; j < height; ++j) {
        const engine::Vec2 offset = box->offset();
        const engine::Vec3 at = box->transform()->TransformPoint(
            {offset.x + i - size.x / 2 + 0.5f, offset.y + j - size.y / 2 + 0.5f, 0});
        const auto hits = engine::Physics2D::OverlapPointAll({at.x, at.y});
        const bool overCell = std::any_of(hits.begin(), hits.end(), [](engine::BoxCollider2D* h) {
          return h->gameObject()->GetComponent<GridSquare>() != nullptr;
        });
        if (!overCell) ++off;
      }
  }
  return off;
}
}  // namespace

void ItemMovement::ConsiderCramDestroy() {
  if (!myItem) FindManagers();
  if (CellsOffTheGrid(*gameObject()) == 0) return;
  const engine::Vec3 at = transform()->position();
  const float turn = transform()->rotation();
  gameObject()->SetActive(false);
  if (gameManager) gameManager->objectsToRecover.emplace_back(gameObject());
  if (inGrid) {
    std::vector<engine::GameObject*> cells, items;
    TestAtPosition({at.x, at.y}, cells, items, 1, false);
    for (engine::GameObject* cell : cells)
      if (auto* renderer = cell->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
  }
  Item2* item = myItem.Get();
  GameFlowManager* flow = gameFlowManager.Get();
  if (flow && item && flow->selectedItem.Get() == item) flow->DeselectItem();
  if (myParticles) myParticles->SetActive(false);
  if (gameManager && gameManager->draggingItem.Get() == this) gameManager->draggingItem = nullptr;
  isDragging = false;
  if (item) item->RemoveCard();
  if (inGrid) RemoveFromGrid();
  if (item && HasType(*item, Item2::ItemType::Core)) {
    DelayDestroy();
    return;
  }
  if (Satchel* satchel = engine::World::FindObjectOfType<Satchel>())
    satchel->DropAway(at, turn, spriteRenderer.Get());
}

void ItemMovement::DelayDestroy() {
  if (!myItem) FindManagers();
  Item2* item = myItem.Get();
  if (item && item->destroyed) return;
  if (item && (HasType(*item, Item2::ItemType::Core) ||
               RunTypeManager::CheckIfAssignedItemIsInProperty(RunType::RunProperty::Type::mustKeep,
                                                               gameObject())))
    EndRun();
  if (item && HasType(*item, Item2::ItemType::Carving) && !returnsToOutOfInventoryPosition)
    if (Tote* tote = Tote::Find()) tote->RemoveCarvingFromLists(gameObject());
  if (inGrid) SetCellsOpen(true);
  GameFlowManager* flow = gameFlowManager.Get();
  if (flow && item && flow->selectedItem.Get() == item) flow->DeselectItem();
  if (myParticles) myParticles->SetActive(false);
  if (gameManager && gameManager->draggingItem.Get() == this) gameManager->draggingItem = nullptr;
  isDragging = false;
  if (item) {
    item->destroyed = true;
    if (flow) flow->itemsDestroyedInThisEffectSequence.emplace_back(item);
    item->RemoveCard();
  }
  const bool specialReorg = gameManager && gameManager->inSpecialReorg;
  if (specialReorg || !item) {
    if (inGrid) RemoveFromGrid();
  } else if (inGrid) {
    if (flow) flow->ConsiderAllEffectsPublic(Item2::Trigger::ActionTrigger::onDestroy, item);
    if (inGrid) RemoveFromGrid();
  }
  if (mousePreview) mousePreview->gameObject()->SetActive(false);
  for (auto* box : gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true))
    box->SetEnabled(false);
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->SetEnabled(false);
  if (gameManager) {
    engine::Vec3 at = transform()->position();
    at.z -= 1;
    gameManager->AddParticles(at, spriteRenderer.Get(), nullptr);
  }
}

void ItemMovement::SpecialDestroy() {
  FindManagers();
  Item2* item = myItem.Get();
  if (!item) return;
  auto modifier = std::make_shared<Item2::Modifier>();
  modifier->trigger = std::make_shared<Item2::Trigger>();
  modifier->trigger->trigger = Item2::Trigger::ActionTrigger::onRemove;
  modifier->trigger->areas = {Item2::Area::self};
  modifier->trigger->types = {Item2::ItemType::Any};
  *modifier->areasToModify = {Item2::Area::self};
  *modifier->typesToModify = {Item2::ItemType::Any};
  auto destroy = std::make_shared<Item2::Effect>();
  destroy->type = Item2::Effect::Type::Destroy;
  modifier->effects->push_back(destroy);
  item->modifiers.push_back(modifier);
  if (GameFlowManager* flow = gameFlowManager.Get())
    flow->ConsiderAllEffectsPublic(Item2::Trigger::ActionTrigger::onRemove, item);
}

engine::Routine ItemMovement::ChangeItemAfterDelay() {
  for (int i = 0; i < 4; ++i) {
    co_await engine::EndOfFrame{};
    co_await engine::NextFixedStep{};
  }
  if (!myItem) co_return;
  myItem->isForSale = false;
  returnsToOutOfInventoryPosition = false;
  myItem->isOwned = true;
}

}  // namespace game
