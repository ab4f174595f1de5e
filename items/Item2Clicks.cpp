// Item2: the pointer on an item outside of dragging; a tap describes, a second tap acts by phase.
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "backpack/EnergyEmitter.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/ItemMovementManager.h"
#include "backpack/Tote.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventButton.h"
#include "dungeon/MapManager.h"
#include "dungeon/Store.h"
#include "dungeon/UIADAddCoin.h"
#include "dungeon/WheelMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "items/ContextMenuButtonAndCost.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm48{engine::ContentKind::TextKey, "gm48"};

}  // namespace

using engine::GameObject;
using engine::Ref;
using Phase = GameManager::InventoryPhase;
using BattlePhase = GameFlowManager::BattlePhase;
using OptionType = ContextMenuButtonType;
using Mark = Item2::ItemStatusEffect::Type;
using Sequence = TutorialManager::TutorialSequence;

namespace {

// What one potion copy and one carving removal cost.
constexpr int kGoldPerAction = 10;
// The tutorial prompt slides away to this height.
constexpr float kTutorialPromptHidden = 1500;
// An item drawn at this sorting order or above stays tappable under an interface element.
constexpr int kAboveInterfaceOrder = 2;

bool HasType(const Item2& item, Item2::ItemType type) {
  return std::find(item.itemType.begin(), item.itemType.end(), type) != item.itemType.end();
}

// Prefers the director's own save manager and searches the world when the director or its
// reference is missing. With no save manager at all the answer is false, so the pointer handlers
// are not held back.
bool SaveRunning(GameManager* director) {
  SaveManager* save = director && director->saveManager
                          ? director->saveManager.Get()
                          : engine::World::FindObjectOfType<SaveManager>();
  return save && save->isSavingOrLoading;
}

// True while the item-moving passes run. OnPointerDown and OnLongPress stop on it; OnPointerClick
// does not ask, so a tap during a pass can still get through its other gates.
bool GravityRunning() {
  const auto* passes = engine::World::FindObjectOfType<ItemMovementManager>();
  return passes && passes->isRunning;
}

// A card or a confirmation window opened through the context menu holds item input back.
bool ContextMenuBusy() {
  const ContextMenuManager* menu = ContextMenuManager::main();
  return menu && menu->currentState != ContextMenuManager::CurrentState::noMenu;
}

// The first option of the item's context menu that is one of `kinds`, or null.
const ContextMenuButtonAndCost* FirstOption(const Item2& item,
                                            std::initializer_list<OptionType> kinds) {
  // The item's own option order decides, not the order of `kinds`. If an item lists
  // combineConsumables before duplicatePotion, PropClick combines, although it names
  // duplicatePotion first. The pointer returned belongs to the item's option list, so it must not
  // outlive that list.
  for (const auto& option : item.contextMenuOptions)
    if (option && std::find(kinds.begin(), kinds.end(), option->type) != kinds.end())
      return option.get();
  return nullptr;
}

void PopUp(GameManager* director, const char* key) {
  if (director) director->CreatePopUp(LanguageManager::TextOf(key));
}

void ShakeItem(Item2& item) {
  if (ItemMovement* handle = ItemMovement::Of(item)) handle->StartRoutine(handle->Shake());
}

// The add-coins window of the reward ads, offered when the gold falls short.
bool OfferCoins() {
  // The constant false lets a caller write `return OfferCoins();` and report in one step that the
  // action was not carried out.
  UIADAddCoin::Offer(nullptr);
  return false;
}

// Compares the whole modifier name without regard to case: "Forge" and "FORGE" count, "Forged"
// does not. The lambda takes unsigned char because std::tolower is undefined for negative char
// values, which bytes outside ASCII can give.
bool IsForged(const Item2& item) {
  return std::any_of(item.appliedModifiers.begin(), item.appliedModifiers.end(),
                     [](const std::shared_ptr<Item2::Modifier>& m) {
                       if (!m) return false;
                       std::string name = m->name;
                       std::transform(name.begin(), name.end(), name.begin(),
                                      [](unsigned char c) { return std::tolower(c); });
                       return name == "forge";
                     });
}

// Keeps the player found in item.player, so the world search runs only while that reference is
// empty. The result may still be null.
Player* PlayerOf(Item2& item, GameManager* director) {
  if (!item.player)
    item.player = director && director->player ? director->player.Get()
                                               : engine::World::FindObjectOfType<Player>();
  return item.player.Get();
}

std::vector<Ref<Item2>> ItemsIn(Item2& item, Item2::Area area, Item2::AreaDistance distance) {
  std::vector<Ref<Item2>> items;
  std::vector<Ref<GridSquare>> cells;
  item.FindItemsAndGridsinArea(items, cells, {area}, distance);
  return items;
}

// Shows the item's description in the window that fits the scene; true when it already showed.
bool ShowDescriptionOf(ItemMovement* handle) {
  // The result drives the two-tap rule: false means this tap opened the description or could not,
  // and OnPointerClick stops there; true lets the tap act. Both window functions are hooks that
  // may be unset. Without the one that is needed this returns false, so taps on the item do not
  // reach ClickItem.
  const WheelMaster* wheel = engine::World::FindObjectOfType<WheelMaster>();
  if (wheel && wheel->gameObject()->activeInHierarchy()) {
    if (!Item2::showDescriptionLayer) {
      engine::Log::Warn("Item clicks: the item description layer is not available");
      return false;
    }
    return Item2::showDescriptionLayer(handle, wheel->EventBoxAnimator());
  }
  if (!Item2::showDescription) {
    engine::Log::Warn("Item clicks: the item description window is not available");
    return false;
  }
  return Item2::showDescription(handle);
}

// The tutorial steps a tap moves on.
void TutorialHooks(GameManager* director) {
  auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
  if (!tutorial) return;
  // The two tests are for different steps, and firstDescription moves to firstAttack, so a single
  // tap handles one of them at most. The firstAPAD branch only hides the hint and the text; it
  // leaves the sequence where it is.
  if (tutorial->tutorialSequence == Sequence::firstDescription) {
    tutorial->tutorialSequence = Sequence::firstAttack;
    tutorial->HideClickMe();
    if (director && director->tutorialText)
      director->StartRoutine(
          director->HidePromptText(director->tutorialText->transform(), kTutorialPromptHidden));
  }
  if (tutorial->tutorialSequence == Sequence::firstAPAD) {
    tutorial->HideClickMe();
    if (director) director->HideTutorialText();
  }
}

}  // namespace

// ---- Pointer ------------------------------------------------------------------------------------

void Item2::OnPointerDown(engine::PointerEventData& /*e*/) {
  GameManager* director = RunDirector();
  ItemMovement* handle = ItemMovement::Of(*this);
  if (!handle || SaveRunning(director) || GravityRunning() || !handle->moveToItemTransform ||
      ContextMenuBusy())
    return;
  // An open room event blocks the press, except during a special reorganization, when the player
  // has to handle items while the event is still in view.
  if (director && director->viewingEvent && !director->inSpecialReorg) return;
  // Only an item outside the grid is described on press. For one in the grid, opening the window
  // here would make the click of the same tap find it already showing, and the first tap would act
  // at once.
  if (!handle->inGrid && !destroyed) ShowDescriptionOf(handle);
}

void Item2::OnPointerEnter(engine::PointerEventData& /*e*/) {
  GameManager* director = RunDirector();
  ItemMovement* handle = ItemMovement::Of(*this);
  if (!handle || !director || !director->saveManager || SaveRunning(director) ||
      engine::Input::IsPointerOverUI())
    return;
  // The animator is switched off for loose items and grid items alike, while highlights need an
  // item at rest in the grid and no drag in progress.
  if (engine::Animator* animator = handle->animator.Get()) animator->SetEnabled(false);
  if (handle->inGrid && !handle->isTransiting && !director->draggingItem) handle->AddHighlights();
}

void Item2::OnPointerExit(engine::PointerEventData& /*e*/) {
  ItemMovement* handle = ItemMovement::Of(*this);
  if (!handle || SaveRunning(RunDirector()) || handle->isMovingItem) return;
  GameManager* director = RunDirector();
  // This clears the highlights of all items, not just this one's, so it is skipped during a drag,
  // when the dragged item may still need them.
  if (!director || !director->draggingItem) ItemMovement::RemoveAllHighlights();
  RemoveCard();
  // The preview is hidden only when the item is neither in transit, animating nor dragged; in
  // those states it has to stay visible.
  if (!handle->isTransiting && !handle->isAnimating && !handle->isDragging && handle->mousePreview)
    handle->mousePreview->gameObject()->SetActive(false);
}

void Item2::RemoveCard() {
  ItemMovement* handle = ItemMovement::Of(*this);
  if (!handle) return;
  // Each link may be missing: the item may have no preview card, or the card object no Card
  // component. The display timer is reset in either case, so the next hover starts counting from
  // zero.
  if (GameObject* card = handle->previewCard.Get())
    if (Card* c = card->GetComponent<Card>()) c->EndHover();
  handle->timeToDisplayCard = 0;
}

void Item2::OnPointerClick(engine::PointerEventData& /*e*/) {
  // A tap passes the general gates, then the tutorial, then the event action, then the
  // description, and only a tap that finds the description already showing goes on to ClickItem
  // and PropClick. Moving an action ahead of the description check would make it fire on the first
  // tap.
  GameManager* director = RunDirector();
  ItemMovement* handle = ItemMovement::Of(*this);
  if (!handle || GameManager::BlockItemClicked || SaveRunning(director) || ContextMenuBusy())
    return;
  const engine::SpriteRenderer* sprite = handle->spriteRenderer.Get();
  // Under an interface element an item drawn at order 1 ignores the tap and one at order 2 takes
  // it. An item without a sprite renderer is not held back here.
  if (engine::Input::IsPointerOverUI() && sprite && sprite->sortingOrder < kAboveInterfaceOrder)
    return;
  TutorialHooks(director);

  // A blocked tap can still open the description, because this flag is tested only in front of the
  // actions. A missing director counts as blocked, which is why EventClick and ClickItem are not
  // reached without one.
  const bool blocked =
      !director || director->inSpecialReorg || director->dead || !handle->moveToItemTransform;
  // The choose phase is left out because there the event is asking for an item, and ClickItem has
  // to receive the tap to make that choice.
  const bool eventView = director && director->viewingEvent && !director->inSpecialReorg &&
                         director->inventoryPhase != Phase::choose;
  if (eventView && !blocked) EventClick();
  // The event click may have taken the item away.
  if (destroyed || !ShowDescriptionOf(handle)) return;
  // An item lifted out of the grid by the current drag is no longer inGrid but still counts as a
  // grid item here, so a small drag during a tap does not lose the action.
  if ((handle->inGrid || (handle->isDragging && handle->liftedFromGrid)) && !blocked &&
      !eventView) {
    ClickItem();
    // A room made from the item has used it up.
    if (!destroyed) PropClick();
  }
}

void Item2::OnLongPress(engine::PointerEventData& /*e*/) {
  GameManager* director = RunDirector();
  ItemMovement* handle = ItemMovement::Of(*this);
  ContextMenuManager* menu = ContextMenuManager::main();
  // A long press is refused while the menu is busy, and the opened menu in turn makes
  // ContextMenuBusy hold back taps, so the two do not overlap. The item must also be at rest,
  // neither dragged nor in transit.
  if (!menu || !handle || destroyed || GameManager::BlockItemClicked || SaveRunning(director) ||
      GravityRunning() || ContextMenuBusy() || handle->isDragging || handle->isTransiting)
    return;
  if (director && (director->viewingEvent || director->dead)) return;
  menu->OpenMenu(*this);
}

// ---- The tap's action ---------------------------------------------------------------------------

bool Item2::ClickItem() {
  // The checks run in order of precedence: room creation, the event's item choice, the energy
  // refill, then the energy circuit and normal use. The result is false only without a director or
  // when the choose phase has no event button; a refused choice still returns true, as the tap was
  // dealt with.
  GameManager* director = RunDirector();
  if (!director) return false;
  if (director->inventoryPhase == Phase::open && FirstOption(*this, {OptionType::createRoom})) {
    if (ItemMovement* handle = ItemMovement::Of(*this)) handle->DelayDestroy();
    // The map mode is set before ShowMap is called, so the map is already in room-creation mode
    // when it is told to show.
    if (auto* map = engine::World::FindObjectOfType<MapManager>())
      map->mapMode = MapManager::MapMode::createRoom;
    director->ShowMap();
    return true;
  }
  if (director->inventoryPhase == Phase::choose) {
    EventButton* button = director->eventButton.Get();
    if (!button) {
      engine::Log::Warn("Item clicks: no room event asks for an item, so the choice is not made");
      return false;
    }
    const auto& wanted = button->requiredItemType;
    // The item fits if the button accepts Any or shares at least one type with it. For a button
    // wanting Potion or Carving, an item typed Carving passes, and one with neither type shakes
    // and stays.
    if (std::find(wanted.begin(), wanted.end(), ItemType::Any) == wanted.end() &&
        !ShareItemTypes(wanted, itemType)) {
      ShakeItem(*this);
      return true;
    }
    // The forge mark is tested before the item may be destroyed: a refused item stays.
    if (button->requirement == EventButton::Requirements::itemSelectNonForged && IsForged(*this)) {
      PopUp(director, kTextGm48.c_str());
      ShakeItem(*this);
      return true;
    }
    if (director->destroySelectedItem)
      if (ItemMovement* handle = ItemMovement::Of(*this)) handle->DelayDestroy();
    // The button receives the accepted flag and the item before FinishReorganizeButton is called,
    // so that whatever this call sets off can already read the choice.
    button->sacrificeAccepted = true;
    button->sacrificedItem = this;
    director->FinishReorganizeButton();
    return true;
  }

  // True means the refill branch has taken over this tap, so neither the circuit nor ConsiderUse
  // may run for an item whose energy cannot be paid yet.
  if (CheckFillAP()) return true;
  GameFlowManager* flow = CombatFlow();
  const bool playerTurn = flow && flow->battlePhase == BattlePhase::playerTurn;
  // The energy circuit: a core-run item starts the energy turn; an item a charge may start from
  // makes its charges, runs them and is used itself.
  CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>();
  Ref<EnergyEmitter> emitter = gameObject()->GetComponent<EnergyEmitter>();
  // The check is asked with showReason false, so failing it here gives no refusal message and no
  // ad window; the tap just continues to the normal use below.
  if (playerTurn && emitter && CanBeUsedActive(false, costs, true)) {
    if (CheckForStatusEffect(Mark::runsAutomaticallyOnCoreUse) && circuit && !circuit->isRunning) {
      flow->StartRoutine(circuit->StartTurn(false));
      return true;
    }
    if (CheckForStatusEffect(Mark::canBeUsedByCR8Directly) && circuit && !circuit->isRunning) {
      emitter->CreateEnergy();
      circuit->exit = false;
      flow->StartRoutine(circuit->RunCharges(false));
      flow->ConsiderUse(this);
    }
  }
  const Player* p = PlayerOf(*this, director);
  const bool cr8 = p && p->characterName == CharacterName::CR8;
  // Read after the block above, which may have started the circuit. For characters other than CR8
  // the item goes straight to ConsiderUse; for CR8 it must carry canBeUsedByCR8Directly and the
  // circuit must be idle.
  const bool circuitIdle = !circuit || !circuit->isRunning;
  if (flow && (!cr8 || (CheckForStatusEffect(Mark::canBeUsedByCR8Directly) && circuitIdle)))
    flow->ConsiderUse(this);
  return true;
}

// Handles the duplicate and combine options, and only in the open phase. False comes back only
// through OfferCoins; an item without either option returns true with nothing done.
bool Item2::PropClick() {
  GameManager* director = RunDirector();
  if (!director || director->inventoryPhase != Phase::open) return true;
  const ContextMenuButtonAndCost* option =
      FirstOption(*this, {OptionType::duplicatePotion, OptionType::combineConsumables});
  if (!option) return true;

  if (option->type == OptionType::duplicatePotion) {
    // 9 gold opens the add-coins window and ends the tap; exactly 10 is enough to go on.
    if (director->GetCurrentGold() < kGoldPerAction) return OfferCoins();
    if (!ItemsIn(*this, Area::top, AreaDistance::adjacent).empty())
      director->ChangeGold(-kGoldPerAction);
    DuplicatePotionsAbove();
    return true;
  }
  CombineConsumables();
  return true;
}

// Clones the live potion objects directly above this item and returns how many copies have an
// Item2. Other item types above are passed over. The clone carries the potion's current state, so
// the handle flags and the sale mark have to be reset on it afterwards.
int Item2::DuplicatePotionsAbove() {
  int copies = 0;
  for (const Ref<Item2>& ref : ItemsIn(*this, Area::top, AreaDistance::adjacent)) {
    Item2* potion = ref.Get();
    if (!potion || !HasType(*potion, ItemType::Potion)) continue;
    engine::Transform* at = potion->transform();
    GameObject* copy =
        engine::Instantiate(potion->gameObject(), at->position(), at->rotation(), at->parent());
    if (!copy) continue;
    // The copy lies loose where the potion lies: never in the grid, with no home spot and no
    // price, so the sweep gives it a free spot and nothing of the potion is given back.
    auto* copyItem = copy->GetComponent<Item2>();
    if (auto* copyHandle = copy->GetComponent<ItemMovement>()) {
      copyHandle->inGrid = false;
      copyHandle->liftedFromGrid = false;
      copyHandle->returnsToOutOfInventoryPosition = false;
    }
    if (!copyItem) continue;
    copyItem->isForSale = false;
    copyItem->StartRoutine(copyItem->SpawnInSeconds(copy));
    ++copies;
  }
  return copies;
}

void Item2::CombineConsumables() {
  const std::vector<Ref<Item2>> left = ItemsIn(*this, Area::left, AreaDistance::all);
  if (left.empty()) return;
  const std::vector<Ref<Item2>> right = ItemsIn(*this, Area::right, AreaDistance::all);
  // The receiving potion is found before anything is changed, so with no potion on the right the
  // left ones keep their effects and are not destroyed. Only the first potion on the right
  // receives; further ones there stay as they are.
  auto mixed = std::find_if(right.begin(), right.end(),
                            [](const Ref<Item2>& r) { return r && HasType(*r, ItemType::Potion); });
  if (mixed == right.end()) return;
  Item2* into = mixed->Get();
  for (const Ref<Item2>& ref : left) {
    Item2* potion = ref.Get();
    if (!potion || !HasType(*potion, ItemType::Potion)) continue;
    // Effects are appended in the order the left items were found, behind those the receiver
    // already has. Left potions with 1 and 2 effects and a receiver with 1 give a mix with 4.
    into->combatEffects.insert(into->combatEffects.end(), potion->combatEffects.begin(),
                               potion->combatEffects.end());
    if (ItemMovement* handle = ItemMovement::Of(*potion)) handle->DelayDestroy();
  }
  into->displayName = "Mixed Potion";
  into->gameObject()->SetName("Mixed Potion");
  const ContextMenuManager* menu = ContextMenuManager::main();
  if (!menu || !menu->mixedPotionSprite) {
    engine::Log::Warn("Item clicks: no mixed-potion sprite, the mixed potion keeps its look");
    return;
  }
  if (auto* look = into->gameObject()->GetComponentInChildren<engine::SpriteRenderer>())
    look->sprite = menu->mixedPotionSprite;
}

// The copy is passed as a Ref because it may be gone after the wait. MoveItems is started on the
// director, so the sweep does not depend on a routine owned by the copy.
engine::Routine Item2::SpawnInSeconds(Ref<GameObject> copy) {
  co_await engine::WaitSeconds{0.1f};
  // The copy was never added to the grid, so there is nothing to take out of it.
  if (!copy) co_return;
  if (GameManager* director = RunDirector()) director->StartRoutine(director->MoveItems({0, 0}));
}

bool Item2::EventClick() {
  if (!HasType(*this, ItemType::Carving)) return true;
  Store* store = engine::World::FindObjectOfType<Store>();
  DungeonEvent* event = store ? store->dungeonEvent.Get() : nullptr;
  if (!event) return true;
  // The event, not the store, holds the running count. With 2 sales allowed, a count of 0 or 1
  // lets the tap through and a count of 2 ends it here without a message.
  if (event->GetEventPropertyValue(DungeonEvent::EventProperty::Type::boughtItems) >=
      store->willAllowForThisManySales)
    return true;
  if (!FirstOption(*this, {OptionType::sellCarving})) return true;
  GameManager* director = RunDirector();
  if (!director || director->GetCurrentGold() <= kGoldPerAction) return OfferCoins();
  if (ItemMovement* handle = ItemMovement::Of(*this)) handle->DelayDestroy();
  // This raises the count tested above, so each carving removed uses up one of the allowed sales.
  // It has to stay together with the destruction and the payment.
  event->AddEventProperty(DungeonEvent::EventProperty::Type::boughtItems, 1);
  director->ChangeGold(-kGoldPerAction);
  if (Tote* tote = Tote::Find(); tote && tote->undrawnCarvingsIcon) {
    // Index 1 is the second child, so the size has to be greater than 1 before it is touched.
    const auto& children = tote->undrawnCarvingsIcon->transform()->children();
    if (children.size() > 1) children[1]->gameObject()->SetActive(false);
  }
  return true;
}

}  // namespace game
