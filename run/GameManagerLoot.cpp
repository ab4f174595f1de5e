// The run director's after-battle loot pieces: particle bursts of removed items, loose items
// flying to their places, and the run variant that replaces the whole backpack.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/AdButton.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "dungeon/Chest.h"
#include "dungeon/DungeonEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kExtraItemWindow{engine::ContentKind::WindowTemplate,
                                           "Prefabs/UI/UIADExtraProp.prefab"};
const engine::ContentName kExtraRelicWindow{engine::ContentKind::WindowTemplate,
                                            "Prefabs/UI/UIADExtraPropBoss.prefab"};

// Particles of removed items draw above the backpack's cells.
constexpr int kLowestParticleOrder = 2;

bool KeptByReplacement(const Item2& item) {
  using Type = Item2::ItemType;
  for (Type kept : {Type::Gold, Type::ManaStone, Type::Core})
    if (std::find(item.itemType.begin(), item.itemType.end(), kept) != item.itemType.end())
      return true;
  return false;
}

// The replaced item goes with its delayed destruction (its cells open, its on-destroy trigger
// fires, a burst shows); nothing cleans up in the loot phase, so its object goes at frame end.
void RemoveReplacedItem(Item2& item) {
  ItemMovement::DelayDestroy(item);
  engine::Destroy(item.gameObject());
}
}  // namespace

void GameManager::AddParticles(engine::Vec3 position, engine::SpriteRenderer* spriteRenderer,
                               std::shared_ptr<engine::Template> particles) {
  if (!particles) particles = itemDestroyParticlePrefab;
  if (!particles) {
    engine::Log::Warn("GameManager: there is no particle template; the item goes without a burst");
    return;
  }
  engine::Transform* parent = itemsParent ? itemsParent->transform() : nullptr;
  const float rotation = spriteRenderer ? spriteRenderer->transform()->rotation() : 0;
  engine::GameObject* burst = engine::Instantiate(*particles, position, rotation, parent);
  if (!burst || !spriteRenderer) return;
  for (auto* system : burst->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    system->renderer.sortingOrder = std::max(spriteRenderer->sortingOrder, kLowestParticleOrder);
    if (const auto& sprite = spriteRenderer->sprite) {
      system->shape.shapeType = engine::ParticleShapeType::Sprite;
      system->shape.sprite = sprite;
      system->shape.texture = sprite->texture;
    }
    system->startColor = spriteRenderer->color;
  }
}

engine::Routine GameManager::MoveItems(engine::Vec2 offset) {
  // Items made later in this frame are included; items made after it are not.
  co_await engine::EndOfFrame{};
  std::vector<engine::Ref<ItemMovement>> handles;
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    handles.emplace_back(movement);
  for (const auto& movement : handles) {
    if (!movement || movement->inGrid || movement->isDragging) continue;
    if (reorgnizeItem && movement->gameObject() == reorgnizeItem.Get()) continue;
    // The flight is drawn by the item's preview; the item itself is already where it lands.
    if (movement->spriteRenderer) movement->spriteRenderer->SetEnabled(false);
    const engine::Vec3 from = movement->transform()->position();
    movement->StartRoutine(movement->Move(engine::Vec2{from.x, from.y}, 0, offset));
    co_await engine::EndOfFrame{};
    co_await engine::NextFixedStep{};
  }
}

void GameManager::OpenExtraItemWindow(bool relic) {
  const engine::ContentName& window = relic ? kExtraRelicWindow : kExtraItemWindow;
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("GameManager: no window manager runs; " + window.str() +
                      " does not open and no more items may be taken");
    return;
  }
  // By name: the window's class lies above this library, and the window manager attaches it.
  engine::UIOpenParams params;
  params.name = window;
  ui->OpenWindow(std::move(params), {});
}

void GameManager::BindRefreshButton() {
  AdButton* button =
      refreshPropsADButton ? refreshPropsADButton->GetComponent<AdButton>() : nullptr;
  if (!button) {
    if (refreshPropsADButton)
      engine::Log::Warn("GameManager: the refresh button has no AdButton; it refreshes nothing");
    return;
  }
  const Singleton* settings = Singleton::Instance();
  if (settings && settings->character == CharacterName::Tote)
    button->InitInfo("Tote_Item_Fresh", [this] { OnRefreshTotePropSuc(); });
  else
    button->InitInfo("Item_Fresh", [this] { OnRefreshPropSuc(); });
}

void GameManager::OnRefreshTotePropSuc() {
  const Chest* chest = engine::World::FindObjectOfType<Chest>();
  if (!chest || !chest->dungeonEvent || BtnRefrehPropType != ERefreshpropBtnType::ENormal) {
    OnRefreshPropSuc();
    return;
  }
  if (travelling || viewingEvent) return;
  Tote* tote = Tote::Find();
  if (!tote) return;
  int shown = 0;
  for (const engine::Ref<engine::GameObject>& card : tote->SpawnCarvingList)
    if (card && card->activeInHierarchy()) ++shown;
  RemoveItemsOutsideGrid2();
  tote->SpawnCarvings(shown - 1, 1);
}

void GameManager::ConsiderReplaceAllRunType() {
  if (!RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::replaceAllItems)) return;
  for (const engine::Ref<Item2>& held : Item2::GetAllItemsInGrid()) {
    Item2* item = held.Get();
    if (!item || KeptByReplacement(*item)) continue;
    // With an empty spawn pool nothing replaces the item, and the player keeps it.
    if (!SpawnItem(item->itemType, {}, false)) {
      engine::Log::Warn("GameManager: nothing can replace " + item->gameObject()->name() +
                        "; it stays");
      continue;
    }
    RemoveReplacedItem(*item);
  }
}

}  // namespace game
