/*
 * Runs the item context menu: it opens and closes the panel, carries out the chosen option and
 * switches to the card views. OpenMenu stores the item in selectedItem, and Command later acts on
 * that reference, so an item destroyed in between turns the command into nothing. currentState and
 * contextMenu move together: a successful card view replaces the panel, and CloseMenu afterwards
 * leaves the card's state alone. Most commands finish within the call, while repeated use runs as
 * a routine across frames and ends through the shared `exit` flag.
 */
#include "items/ContextMenuManager.h"

#include <algorithm>

#include "app/NotAvailable.h"
#include "backpack/CR8Manager.h"
#include "backpack/Carving.h"
#include "backpack/EnergyEmitter.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Chest.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/MapManager.h"
#include "dungeon/Store.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "items/Item2.h"
#include "progression/RunTypeManager.h"
#include "progression/RunTypeSelector.h"
#include "run/GameManager.h"

namespace game {

namespace {

using Type = ContextMenuButtonType;
using BattlePhase = GameFlowManager::BattlePhase;

// The canvas the menu opens on: the one over the backpack, the items and the buttons.
constexpr const char* kMenuCanvasTag = "SecondaryCanvas";

// Reads as null once the instance's object is destroyed, so a later manager can take over.
engine::Ref<ContextMenuManager>& InstanceRef() {
  static engine::Ref<ContextMenuManager> instance;
  return instance;
}

bool HasType(const Item2& item, Item2::ItemType type) {
  return std::find(item.itemType.begin(), item.itemType.end(), type) != item.itemType.end();
}

void DelayDestroy(Item2& item) { ItemMovement::DelayDestroy(item); }

}  // namespace

PD_REGISTER_COMPONENT(ContextMenuManager) {
  engine::TypeRegistry::Method<ContextMenuManager>("CloseMenu", &ContextMenuManager::CloseMenu);
  engine::TypeRegistry::Method<ContextMenuManager>("OpenCardSimple",
                                                   &ContextMenuManager::OpenCardSimple);
}

PD_RESET_WITH_ENGINE(ContextMenuManager) { InstanceRef().Reset(); }

ContextMenuManager* ContextMenuManager::main() { return InstanceRef().Get(); }

void ContextMenuManager::OnCreate() { engine::ClaimSceneInstance(InstanceRef(), this); }

// Called for its side effect: it fills gameManager early. The methods still go through Director,
// which searches again if this found nothing.
void ContextMenuManager::OnFirstFrame() { Director(); }

void ContextMenuManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "currentState", currentState);
  engine::Field(v, "contextMenuPrefab", contextMenuPrefab);
  engine::Field(v, "mixedPotionSprite", mixedPotionSprite);
  engine::Field(v, "contextMenu", contextMenu, engine::kRunTimeOnly);
  engine::Field(v, "canvasGroup", canvasGroup, engine::kRunTimeOnly);
  engine::Field(v, "selectedItem", selectedItem, engine::kRunTimeOnly);
  engine::Field(v, "previewCard", previewCard, engine::kRunTimeOnly);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "exit", exit);
}

// Returns the cached director and looks again whenever the reference is empty, so a destroyed
// director can be replaced. GameManager::Instance comes first, the scene search second. The result
// can still be null, and callers check it.
GameManager* ContextMenuManager::Director() {
  if (!gameManager)
    gameManager = GameManager::Instance ? GameManager::Instance.Get()
                                        : engine::World::FindObjectOfType<GameManager>();
  return gameManager.Get();
}

// ---- Opening and closing ------------------------------------------------------------------------

bool ContextMenuManager::OpenMenu(Item2& item) {
  // Both are tested because the state is public and can be set back to `noMenu` from outside while
  // a panel still exists; a second panel would then lose track of the first.
  if (currentState != CurrentState::noMenu || contextMenu) return false;
  if (!contextMenuPrefab) {
    engine::Log::Warn("ContextMenuManager: no menu template, so no menu opens");
    return false;
  }
  engine::GameObject* canvas = engine::World::FindWithTag(kMenuCanvasTag);
  if (!canvas) {
    engine::Log::Warn(std::string("ContextMenuManager: no canvas tagged ") + kMenuCanvasTag +
                      ", so no menu opens");
    return false;
  }
  // The item and the state are set before the panel is made, so anything that runs during
  // Instantiate already finds them.
  selectedItem = &item;
  currentState = CurrentState::menuOpen;
  contextMenu =
      engine::Instantiate(*contextMenuPrefab, std::nullopt, std::nullopt, canvas->transform());
  if (!contextMenu) {
    // Without this step back the state would stay `menuOpen` with no panel, and each later
    // OpenMenu would be refused.
    currentState = CurrentState::noMenu;
    return false;
  }
  return true;
}

void ContextMenuManager::CloseMenu() {
  if (contextMenu) engine::Destroy(contextMenu.Get());
  contextMenu = nullptr;
  // After a command has opened a card the state is `viewingCard`, and it must survive the closing
  // of the menu.
  if (currentState == CurrentState::menuOpen) currentState = CurrentState::noMenu;
}

// ---- Commands -----------------------------------------------------------------------------------

void ContextMenuManager::Command(ContextMenuButtonType type) {
  // The private commands below dereference selectedItem without a test of their own and rely on
  // this one.
  Item2* item = selectedItem.Get();
  if (!item) return;
  GameManager* director = Director();
  switch (type) {
    case Type::useItem:
      item->ClickItem();
      return;
    case Type::viewCard:
      OpenCard(*item);
      return;
    case Type::useItemMax:
      // The routine outlives this call and takes the item as a Ref, so it can notice when the item
      // is destroyed between uses.
      StartRoutine(UseItemAsMuchAsPossible(item));
      return;
    case Type::rerollItems:
      RerollItems();
      return;
    case Type::createRoom:
      DelayDestroy(*item);
      // The mode is set before the map is shown, so ShowMap already runs with `createRoom` in
      // place.
      if (auto* map = engine::World::FindObjectOfType<MapManager>())
        map->mapMode = MapManager::MapMode::createRoom;
      if (director) director->ShowMap();
      return;
    case Type::startBattle:
      StartBattle();
      return;
    case Type::addCombatReward:
      DelayDestroy(*item);
      if (director) director->ChangeItemsAllowedToTake(1);
      return;
    case Type::duplicatePotion:
      item->DuplicatePotionsAbove();
      return;
    case Type::combineConsumables:
      item->CombineConsumables();
      return;
    case Type::flipX:
      if (auto* emitter = item->gameObject()->GetComponent<EnergyEmitter>()) emitter->FlipToggle();
      return;
    case Type::test:
      if (auto* circuit = engine::World::FindObjectOfType<CR8Manager>()) circuit->Test();
      return;
    case Type::returnCarving:
      ReturnCarving(*item);
      return;
    case Type::sellCarving:
      SellCarving(*item);
      return;
  }
}

// Gives up the used item and the waiting offers, then starts a new offer that matches the chests
// in the scene. Carving chests are tested first, so they win if both special kinds are present;
// with neither, the general item period starts.
void ContextMenuManager::RerollItems() {
  Item2* item = selectedItem.Get();
  GameManager* director = Director();
  DelayDestroy(*item);
  // Only offers still waiting beside the backpack go: one the player has put into the grid keeps
  // its home spot until the offer ends, and is the player's.
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    if (movement->returnsToOutOfInventoryPosition && !movement->inGrid)
      if (Item2* offered = movement->gameObject()->GetComponent<Item2>()) DelayDestroy(*offered);
  if (!director) return;
  // True if at least one chest of that kind is found, wherever it is in the scene.
  auto chestOf = [](Chest::Type kind) {
    const auto chests = engine::World::FindObjectsOfType<Chest>();
    return std::any_of(chests.begin(), chests.end(), [kind](Chest* c) { return c->type == kind; });
  };
  if (chestOf(Chest::Type::carving)) {
    if (Tote* tote = Tote::Find()) tote->SpawnCarvings();
    director->StartSimpleLimitedItemGetPeriod(1, false, false);
  } else if (chestOf(Chest::Type::components)) {
    director->SpawnItemsOfType(Item2::ItemType::Component, 5);
    director->StartSimpleLimitedItemGetPeriod(1, false, false);
  } else {
    director->StartLimitedItemGetPeriod();
  }
}

void ContextMenuManager::StartBattle() {
  Item2* item = selectedItem.Get();
  DelayDestroy(*item);
  auto* spawner = engine::World::FindObjectOfType<DungeonSpawner>();
  const DungeonLevel::EnemyEncounter2* group = spawner ? spawner->GetEnemyEncounter() : nullptr;
  if (!group) {
    engine::Log::Warn("ContextMenuManager: no enemy group to fight here");
    return;
  }
  // The group has to be placed before StartCombat, so that the fight starts with its enemies
  // present.
  DungeonEvent::PlaceEnemyGroup(group->enemiesInGroup);
  if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->StartCombat();
  // The routine is started on the player object, not on this manager, so it belongs to the walker.
  if (auto* walker = engine::World::FindObjectOfType<DungeonPlayer>())
    walker->StartRoutine(walker->WalkIntoEvent());
}

// Undoes what ties the carving to the deck and the card viewer, and lets the player take one more
// item. Each component is optional, and a missing one skips only its own step.
void ContextMenuManager::ReturnCarving(Item2& item) {
  if (Tote* tote = Tote::Find()) tote->RemoveCarvingFromLists(item.gameObject());
  if (auto* sprite = item.gameObject()->GetComponent<engine::SpriteRenderer>())
    sprite->maskInteraction = engine::SpriteMaskInteraction::None;
  if (auto* carving = item.gameObject()->GetComponent<Carving>()) {
    carving->moveToCardViewer = false;
    carving->RemoveUI();
  }
  // RerollItems looks for this same flag, so outside the grid a returned carving counts as a
  // waiting offer.
  if (auto* handle = item.gameObject()->GetComponent<ItemMovement>())
    handle->returnsToOutOfInventoryPosition = true;
  if (GameManager* director = Director()) director->ChangeItemsAllowedToTake(1);
}

void ContextMenuManager::SellCarving(Item2& item) {
  DelayDestroy(item);
  Store* store = engine::World::FindObjectOfType<Store>();
  if (!store) return;
  DungeonEvent* event = store->dungeonEvent.Get();
  if (!event) return;
  using Property = DungeonEvent::EventProperty::Type;
  // This sale is recorded before AtSaleLimit is asked.
  event->AddEventProperty(Property::boughtItems, 1);
  if (!store->AtSaleLimit()) return;
  if (Tote* tote = Tote::Find(); tote && tote->undrawnCarvingsIcon) {
    // The second child is hidden once the limit is reached; the size test keeps the index valid
    // when the icon has fewer children.
    const auto& children = tote->undrawnCarvingsIcon->transform()->children();
    if (children.size() > 1) children[1]->gameObject()->SetActive(false);
  }
}

// ---- Cards --------------------------------------------------------------------------------------

bool ContextMenuManager::OpenCard(Item2& item) {
  if (currentState == CurrentState::viewingCard) return false;
  // Cleared before the attempt, so a failed one leaves no card from an earlier view here.
  previewCard = nullptr;
  if (!showCard) {
    LogNotAvailable("Item card window");
    return false;
  }
  engine::GameObject* card = showCard(item, HasType(item, Item2::ItemType::Carving));
  if (!card) return false;
  previewCard = card;
  currentState = CurrentState::viewingCard;
  // The panel goes only once the card exists. If no window opens, the menu stays usable with its
  // state unchanged.
  if (contextMenu) engine::Destroy(contextMenu.Get());
  contextMenu = nullptr;
  return true;
}

void ContextMenuManager::OpenCardSimple() {
  if (currentState == CurrentState::viewingCard) return;
  previewCard = nullptr;
  if (!showSimpleCard) {
    LogNotAvailable("Simple card window");
    return;
  }
  RunTypeManager* runs = RunTypeManager::Instance();
  // Without a run type manager the text is built from a null run type.
  const std::string text =
      RunTypeSelector::SetText(runs ? runs->runType : nullptr, false, false, {});
  engine::GameObject* card = showSimpleCard(text, gameObject());
  if (!card) return;
  previewCard = card;
  currentState = CurrentState::viewingCard;
  if (contextMenu) engine::Destroy(contextMenu.Get());
  contextMenu = nullptr;
}

Item2* ContextMenuManager::GetItem() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
  // A zero-length ray tests just the one point. Hits are tried in the order given, and the first
  // whose object or parents carry an Item2 wins, so colliders of other things don't block the
  // search.
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll({world.x, world.y}, {0, 0}, 0)) {
    engine::BoxCollider2D* collider = hit.collider.Get();
    if (!collider) continue;
    if (auto* item = collider->gameObject()->GetComponentInParent<Item2>()) return item;
  }
  return nullptr;
}

// ---- Repeated use -------------------------------------------------------------------------------

engine::Routine ContextMenuManager::UseItemAsMuchAsPossible(engine::Ref<Item2> item) {
  engine::Ref<GameManager> director = Director();
  if (director) director->ShowStopButton();
  engine::Ref<GameFlowManager> flow = engine::World::FindObjectOfType<GameFlowManager>();
  // Clears a stop request left from an earlier run, which would otherwise end this one after its
  // first use.
  exit = false;
  while (item) {
    item->ClickItem();
    bool activated = false;
    // Waits until the end of the frame before reading the phase, so a change made later in this
    // frame still counts as activation.
    co_await engine::EndOfFrame{};
    while (flow && flow->battlePhase == BattlePhase::playerAction) {
      activated = true;
      co_await engine::NextFrame{};
    }
    // `exit` is looked at only here, after the current use has left the phase, so a stop request
    // lets that use finish. A click that never entered the phase also ends the loop, which keeps
    // an item that can't be used from being clicked forever.
    if (!activated || exit) break;
  }
  // Reached however the loop ends, including when the item is destroyed, so the stop button
  // doesn't stay behind.
  if (director) director->StopRepeatActionButton();
}

}  // namespace game
