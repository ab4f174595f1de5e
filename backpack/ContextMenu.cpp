/*
 * Builds a panel of option buttons for the manager's selected item and opens it at the pointer.
 * OnFirstFrame gathers the references, makes the panel invisible and passes three standard options
 * plus the item's own to CreateButtons, which asks Shows about each one. FindHeight then runs as a
 * routine that waits for the layout, places the panel and reveals it. The cached references are a
 * shortcut: CreateButtons and Shows look up the ones they need when these are empty.
 */
#include "backpack/ContextMenu.h"

#include <algorithm>
#include <optional>

#include "backpack/CR8Manager.h"
#include "backpack/Carving.h"
#include "backpack/ContextMenuButton.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Store.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "items/CharacterName.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

using engine::Field;
using Type = ContextMenuButtonType;
using BattlePhase = GameFlowManager::BattlePhase;
using Mark = Item2::ItemStatusEffect::Type;

PD_REGISTER_COMPONENT(ContextMenu) {
  engine::TypeRegistry::Method<ContextMenu>("CloseMenu", &ContextMenu::CloseMenu);
}

void ContextMenu::CloseMenu() {
  if (ContextMenuManager* manager = ContextMenuManager::main()) manager->CloseMenu();
}

void ContextMenu::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "canvas", canvas, engine::kRunTimeOnly);
  Field(v, "rectTransform", rectTransform, engine::kRunTimeOnly);
  Field(v, "canvasGroup", canvasGroup, engine::kRunTimeOnly);
  Field(v, "contextMenuButtonPrefab", contextMenuButtonPrefab, engine::kNoSave);
  Field(v, "buttonTransform", buttonTransform, engine::kNoSave);
  Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
  Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  Field(v, "contextMenuManager", contextMenuManager, engine::kRunTimeOnly);
  Field(v, "cR8Manager", cR8Manager, engine::kRunTimeOnly);
}

void ContextMenu::OnFirstFrame() {
  canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  gameManager = engine::World::FindObjectOfType<GameManager>();
  contextMenuManager = ContextMenuManager::main();
  cR8Manager = engine::World::FindObjectOfType<CR8Manager>();
  // Transparent rather than inactive, so the layout can still size the panel during the frames
  // FindHeight waits.
  if (canvasGroup) canvasGroup->alpha = 0;
  ContextMenuManager* manager = contextMenuManager.Get();
  Item2* item = manager ? manager->selectedItem.Get() : nullptr;
  if (!item) {
    engine::Destroy(gameObject());
    return;
  }
  OptionList options;
  // These three options are new objects and get no costs here; a use is judged by the item's costs
  // in Shows. The item's own options are shared pointers, so their buttons work on the item's own
  // cost objects.
  for (Type type : {Type::viewCard, Type::useItem, Type::useItemMax}) {
    auto option = std::make_shared<ContextMenuButtonAndCost>();
    option->type = type;
    options.push_back(option);
  }
  options.insert(options.end(), item->contextMenuOptions.begin(), item->contextMenuOptions.end());
  CreateButtons(options);
  // Started after the buttons exist, so that the layout it waits for includes them.
  StartRoutine(FindHeight());
}

void ContextMenu::CreateButtons(const OptionList& options) {
  ContextMenuManager* manager =
      contextMenuManager ? contextMenuManager.Get() : ContextMenuManager::main();
  Item2* item = manager ? manager->selectedItem.Get() : nullptr;
  // Without an item or a button template the panel simply stays empty.
  if (!item || !contextMenuButtonPrefab) return;
  engine::Transform* parent = buttonTransform ? buttonTransform.Get() : transform();
  for (const auto& option : options) {
    if (!option || !Shows(*option, *item)) continue;
    engine::GameObject* made =
        engine::Instantiate(*contextMenuButtonPrefab, engine::Vec3{0, 0, 0}, 0.0f, parent);
    if (!made) continue;
    made->transform()->SetLocalPosition({0, 0, 0});
    // Named after its option, so that a script finds the button it means.
    if (const std::string* kind =
            EnumInfoOf(static_cast<Type*>(nullptr)).NameOf(static_cast<int>(option->type)))
      made->SetName(*kind);
    // The button reads its option at its first frame for the price and the label, so it has to be
    // set by then.
    if (auto* button = made->GetComponent<ContextMenuButton>()) button->myTypeAndCost = option;
  }
}

namespace {

// Gives the first item the query lists in the adjacent area on one side, or null when there is
// none. The call also fills in cells, which are not needed here.
Item2* FirstIn(Item2& item, Item2::Area area) {
  std::vector<engine::Ref<Item2>> items;
  std::vector<engine::Ref<GridSquare>> cells;
  item.FindItemsAndGridsinArea(items, cells, {area}, Item2::AreaDistance::adjacent);
  return items.empty() ? nullptr : items.front().Get();
}

// Accepts null, so a result of FirstIn can be passed straight in.
bool IsPotion(const Item2* item) {
  return item && std::find(item->itemType.begin(), item->itemType.end(), Item2::ItemType::Potion) !=
                     item->itemType.end();
}

}  // namespace

// Runs through general refusals first, then a switch for the kinds with a condition of their own.
// A kind without a case shows once it passes the refusals, so a new kind that needs a limit has to
// be added here. For an item outside the grid, startBattle fails the first test, while viewCard
// passes them all and reaches the default.
bool ContextMenu::Shows(const ContextMenuButtonAndCost& option, Item2& item) {
  const Type type = option.type;
  // An item without a handle counts as outside the grid.
  const ItemMovement* handle = item.gameObject()->GetComponent<ItemMovement>();
  const bool inGrid = handle && handle->inGrid;
  if (!inGrid && type != Type::viewCard && type != Type::returnCarving && type != Type::sellCarving)
    return false;

  GameFlowManager* flow =
      gameFlowManager ? gameFlowManager.Get() : engine::World::FindObjectOfType<GameFlowManager>();
  // With no combat flow in the scene the phase counts as out of battle.
  const BattlePhase phase = flow ? flow->battlePhase : BattlePhase::outOfBattle;
  const bool inBattle = phase != BattlePhase::outOfBattle;
  // Two sources are asked about the character: the player object decides on useItemMax, the run's
  // settings decide whether an item needs the mark for direct use.
  const Player* player = engine::World::FindObjectOfType<Player>();
  const bool playerIsCR8 = player && player->characterName == CharacterName::CR8;
  const Singleton* settings = Singleton::Instance();
  const bool runIsCR8 = settings && settings->character == CharacterName::CR8;

  if (type == Type::useItemMax && playerIsCR8) return false;
  if (type == Type::test && inBattle) return false;
  if (type == Type::useItem || type == Type::useItemMax) {
    const bool hasCosts = !Item2::GetCosts(item.costs).empty();
    if (!hasCosts || !inBattle ||
        (runIsCR8 && !item.CheckForStatusEffect(Mark::canBeUsedByCR8Directly)))
      return false;
  }
  // These kinds are refused before the switch, so the potion cases below need not look at the
  // phase.
  if (inBattle && (type == Type::createRoom || type == Type::startBattle ||
                   type == Type::duplicatePotion || type == Type::combineConsumables))
    return false;

  GameManager* director =
      gameManager ? gameManager.Get() : engine::World::FindObjectOfType<GameManager>();
  const bool limitedChoice = director && director->limitedItemReorganize;
  switch (type) {
    case Type::rerollItems:
    case Type::addCombatReward:
      return limitedChoice;
    case Type::duplicatePotion:
      return IsPotion(FirstIn(item, Item2::Area::top));
    case Type::combineConsumables:
      // Both neighbours have to be potions; with a potion on one side only, the option stays away.
      return IsPotion(FirstIn(item, Item2::Area::left)) &&
             IsPotion(FirstIn(item, Item2::Area::right));
    case Type::flipX: {
      // Only these two phases block a flip, so it is still offered during playerTurn, provided the
      // circuit is neither running nor testing.
      if (phase == BattlePhase::playerAction || phase == BattlePhase::enemyTurn) return false;
      const CR8Manager* circuit =
          cR8Manager ? cR8Manager.Get() : engine::World::FindObjectOfType<CR8Manager>();
      return !(circuit && (circuit->isRunning || circuit->isTesting));
    }
    case Type::returnCarving: {
      // Three things must hold together: a limited choice is under way, the carving is listed in
      // the viewer, and the item is not owned yet.
      if (!limitedChoice) return false;
      const Carving* carving = item.gameObject()->GetComponent<Carving>();
      return carving && carving->moveToCardViewer && !item.isOwned;
    }
    case Type::sellCarving: {
      Store* store = engine::World::FindObjectOfType<Store>();
      if (!store || !item.isOwned || !store->carvingStore) return false;
      // Asking about this option can have a visible effect: at the sale limit the store shows its
      // text and the option is left out.
      if (store->AtSaleLimit()) {
        store->ShowSellText(&item);
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

engine::Routine ContextMenu::FindHeight() {
  // The font goes in before the waits, because it changes the text sizes the layout works with.
  if (LanguageManager* language = LanguageManager::main()) language->SetFont(transform());
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  engine::RectTransform* canvasRect =
      canvas ? canvas->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  engine::Vec2 local{0, 0};
  // If the pointer can't be converted to canvas coordinates, the panel keeps its place and is
  // still revealed at the end.
  if (canvasRect && rectTransform &&
      canvasRect->ScreenPointToLocalPoint(engine::Input::pointerPosition(), canvas->eventCamera(),
                                          local)) {
    // The panel's corner stands on the pointer, the panel itself away from the nearer edges.
    rectTransform->SetPivot({local.x > 0 ? 1.0f : 0.0f, local.y < 0 ? 0.0f : 1.0f});
    rectTransform->SetAnchoredPosition(local);
  }
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (canvasGroup) canvasGroup->alpha = 1;
}

}  // namespace game
