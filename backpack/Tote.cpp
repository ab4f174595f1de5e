/*
 * Runs a deck of carvings as four lists of object references: undrawn, drawn, discarded and
 * banished. Draws take random entries from the undrawn list, which is refilled from the discarded
 * one when it runs dry. Ending a turn discards the hand except for what lies in the grid, and
 * ending combat gathers the lists back into the undrawn one. SpawnTote builds the deck UI that the
 * counters, the icon and the flights rely on. The lists change at once, while flying copies and
 * the draw animation only catch up visually.
 */
#include "backpack/Tote.h"

#include <algorithm>
#include <string>

#include "backpack/Carving.h"
#include "backpack/ItemAnimationProxy.h"
#include "backpack/ItemMovement.h"
#include "backpack/UICarvingSpacer.h"
#include "backpack/UIGameBlock.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/Store.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "items/Item2.h"
#include "items/SharedList.h"
#include "presentation/LanguageManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {

// Parked carvings stay active and keep their place in a pile; they are merely put far away from
// the play area.
constexpr engine::Vec3 kParked{-999, -999, 0};

Item2* ItemOf(const GameObject* carving) {
  return carving ? carving->GetComponent<Item2>() : nullptr;
}

// A pile move takes the carving out of the grid first: the pile is no place in the backpack.
void LeaveGrid(GameObject* carving) {
  if (ItemMovement* m = ItemMovement::Of(carving); m && m->inGrid) m->RemoveFromGrid();
}

// Accepts null, as do the helpers around it, so the pile loops can pass on entries whose object is
// gone.
void RemoveSlot(GameObject* carving) {
  if (auto* c = carving ? carving->GetComponent<Carving>() : nullptr) c->RemoveUI();
}

void LeaveCardViewer(GameObject* carving) {
  if (auto* c = carving ? carving->GetComponent<Carving>() : nullptr) c->EndMoveToCardViewer();
}

// A missing object counts as not shown, so callers need no null check of their own.
bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

template <class T>
GameObject* ObjectOf(const Ref<T>& c) {
  return c ? c->gameObject() : nullptr;
}

bool IsCarvingItem(const GameObject* g) {
  const Item2* item = ItemOf(g);
  return item && Contains(item->itemType, Item2::ItemType::Carving);
}

// A carving being played: shown, outside the grid and not in the deck viewer.
bool SummoningInGrid(const GameObject* g) {
  const auto* carving = g->GetComponent<Carving>();
  const ItemMovement* m = ItemMovement::Of(g);
  return carving && m && g->activeInHierarchy() && !m->inGrid && !carving->moveToCardViewer;
}

// The rotate button moves this far left while the end-turn button is shown.
constexpr float kRotateShift = 2.2f;
// A carving dragged out of battle makes the undrawn-pile icon this much larger.
constexpr float kIconDropScale = 1.8f;
// The draw animation: the copy's flight and the moment the carving appears.
constexpr float kDrawFlight = 0.5f;
// Slightly shorter than the flight, so the real carving is back 0.02 seconds before the copy's
// flight time is over and no gap shows between them.
constexpr float kDrawLanding = 0.48f;
// The deck viewer's touch guard starts this many frames after it has been filled.
constexpr int kViewerSettleFrames = 8;
constexpr float kHandSlotSize = 220;

}  // namespace

PD_REGISTER_COMPONENT(Tote) {}

Tote::Tote() = default;
Tote::~Tote() = default;

// The piles are rebuilt after every load, so none of them is stored.
void Tote::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  using engine::Field;
  Field(v, "startPos", startPos, engine::kNoSave);
  Field(v, "savingCarving", savingCarving, engine::kNoSave);
  Field(v, "spacerPrefab", spacerPrefab, engine::kNoSave);
  Field(v, "toteAdditionalUIPrefab", toteAdditionalUIPrefab, engine::kNoSave);
  Field(v, "itemAnimationProxyPrefab", itemAnimationProxyPrefab, engine::kNoSave);
  Field(v, "speed", speed, engine::kNoSave);
  Field(v, "cardOverlayPrefab", cardOverlayPrefab, engine::kNoSave);
  Field(v, "allCarvings", allCarvings, engine::kNoSave);
  Field(v, "starterCarvings", starterCarvings, engine::kNoSave);
  Field(v, "carvingSpacerCanvas", carvingSpacerCanvas, engine::kNoSave);
  Field(v, "CarvingMaterial", CarvingMaterial, engine::kNoSave);
}

Tote* Tote::Find() { return engine::World::FindObjectOfType<Tote>(true); }

void Tote::OnFirstFrame() {
  tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  gameManager = GameManager::Instance ? GameManager::Instance.Get()
                                      : engine::World::FindObjectOfType<GameManager>();
  // The button's place at this moment is the base for PlaceRotateButton, so it has to be read
  // before the first shift is applied.
  if (gameManager && gameManager->rotateButton)
    _originRotPosition = gameManager->rotateButton->transform()->position();
  if (savingCarving) engine::Destroy(savingCarving.Get());
  if (GameObject* mask = engine::World::FindWithTag("PopUpSpriteMask"))
    if (auto* renderer = mask->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}

// The routines work on this object's members after each wait, so none may resume once it is gone.
void Tote::OnDestroy() { StopAllRoutines(); }

void Tote::OnLateFrame() {
  // Any press ends the tutorial hint, wherever it lands.
  if (engine::Input::GetPointerDown() && Shown(tutorialHand)) EndTutorialHandMove();
  ScaleUndrawnIcon();
  if (Shown(Ref<GameObject>(undrawnCarvingsText ? undrawnCarvingsText->gameObject() : nullptr)))
    undrawnCarvingsText->SetDisplayedText(std::to_string(undrawnCarvings.size()));
  // The two counters sit under the decks object, so their texts are left alone while it is hidden.
  if (Shown(decks)) {
    if (banishedCarvingsText)
      banishedCarvingsText->SetDisplayedText(std::to_string(banishedCarvings.size()));
    if (discardedCarvingsText)
      discardedCarvingsText->SetDisplayedText(std::to_string(discardedCarvings.size()));
  }
  PlaceRotateButton();
}

void Tote::ScaleUndrawnIcon() {
  if (!undrawnCarvingsIcon) return;
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  GameFlowManager* flow = gameFlowManager.Get();
  // With no flow manager the game counts as out of battle, so the icon can still grow.
  const bool inBattle = flow && flow->battlePhase != GameFlowManager::BattlePhase::outOfBattle;
  ItemMovement* dragged = gm ? gm->draggingItem.Get() : nullptr;
  engine::Transform* icon = undrawnCarvingsIcon->transform();
  // Three cases: no drag or a battle resets the icon, dragging a carving outside battle enlarges
  // it, and dragging some other item leaves the scale as it was.
  if (!dragged || inBattle)
    icon->SetLocalScale({1, 1, 1});
  else if (IsCarvingItem(dragged->gameObject()))
    icon->SetLocalScale({kIconDropScale, kIconDropScale, 1});
}

void Tote::PlaceRotateButton() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (!gm || !Shown(gm->rotateButton)) return;
  const Singleton* settings = Singleton::Instance();
  const bool tote = settings && settings->character == CharacterName::Tote;
  // Each pass starts from the stored origin and not from the current place, so the shift cannot
  // add up over frames. An origin x of 5 gives 2.8 while the end-turn button is shown and 5 again
  // once it is hidden.
  engine::Vec3 at = _originRotPosition;
  if (Shown(gm->endTurnButton) && tote) at.x -= kRotateShift;
  if (gm->rotateButton->transform()->position() != at)
    gm->rotateButton->transform()->SetPosition(at);
}

// Set-up and load.

void Tote::SpawnTote() {
  const Singleton* settings = Singleton::Instance();
  if (!settings || settings->character != CharacterName::Tote) return;
  // A loaded run skips the starter deck, because its carvings already exist as objects and
  // AssignAllCardsAfterLoad lists them.
  if (!settings->loadSave) NewToteRun();
  if (carvingSpacerCanvas) carvingSpacerCanvas->SetActive(true);
  // The UI comes before the pile move at the end, since the flights started there need its labels
  // and icon as end points.
  SetupToteUI();
  if (GameObject* content = engine::World::FindWithTag("CarvingSpacerSliderContent"))
    scrollRect = content->GetComponentInParent<engine::ScrollRect>(true);
  MoveAllToUndrawn();
}

void Tote::NewToteRun() {
  // The carvings already in the scene are recorded before the starter copies are made, so
  // startingItems does not contain those copies.
  startingItems.clear();
  for (Carving* c : engine::World::FindObjectsOfType<Carving>(true))
    startingItems.emplace_back(c->gameObject());
  for (const auto& t : starterCarvings) AddCarvingToDeck(t);
}

void Tote::AssignAllCardsAfterLoad() {
  // The pile a carving was in before the save is not recovered: each carving under the item parent
  // starts again in the undrawn pile.
  undrawnCarvings = {};
  drawnCarvings = {};
  discardedCarvings = {};
  banishedCarvings = {};
  GameObject* itemParent = engine::World::FindWithTag("ItemParent");
  if (itemParent) {
    const auto children = itemParent->transform()->children();
    for (engine::Transform* child : children) {
      GameObject* g = child->gameObject();
      const bool carving = g->GetComponent<Carving>() != nullptr;
      // Inactive children are parked and switched on whether or not they are carvings; active ones
      // are moved only if they are carvings, so other items keep their place.
      if (!g->activeSelf()) {
        Park(g);
        g->SetActive(true);
        if (carving) undrawnCarvings.emplace_back(g);
      } else if (carving) {
        Park(g);
        undrawnCarvings.emplace_back(g);
      }
    }
  }
  RemoveAllDrawnCarvingsToHand();
}

// Combat.

void Tote::StartCombat() {
  // Carvings lying in the grid stay there and stay drawn. The rest of the hand goes through the
  // discard pile and straight on to the undrawn pile, while banished carvings remain banished.
  DiscardHand(false);
  RecycleCarvings();
  if (decks) decks->SetActive(true);
}

engine::Routine Tote::StartTurn() {
  co_await engine::WaitSeconds{0.8f};
  // Held as a Ref and copied into the wait condition, so a flow manager destroyed during the wait
  // ends it instead of leaving a dangling pointer.
  Ref<GameFlowManager> flow =
      gameFlowManager ? gameFlowManager.Get() : engine::World::FindObjectOfType<GameFlowManager>();
  co_await engine::WaitWhile{[flow] { return flow && flow->isCheckingEffects; }};
  Ref<GameManager> gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  // A dead player gets no draw, no buttons and no change of battle phase.
  if (gm && gm->dead) co_return;
  if (gm && gm->rotateButton) gm->rotateButton->SetActive(true);
  DrawCarvingsFromUndrawn(3);
  if (gm && gm->endTurnButton) gm->endTurnButton->SetActive(true);
  if (flow) {
    flow->battlePhase = GameFlowManager::BattlePhase::playerTurn;
    flow->actionPerformed = flow->actionFinished = true;
  }
  // Started after the phase is set, because ShowToteUI ends itself when it finds the phase
  // outOfBattle. The handle is kept so that EndTurn can stop the loop.
  _showToteUICoroutine = StartRoutine(ShowToteUI());
}

void Tote::EndTurn() {
  // Stopped first, so the loop cannot switch the rotate button on again after the turn is over.
  if (_showToteUICoroutine.IsValid()) StopRoutine(_showToteUICoroutine);
  _showToteUICoroutine = {};
  DiscardHand(false);
}

void Tote::EndCombat() {
  // Unlike the end of a turn, this also takes carvings out of the grid and brings the banished
  // ones back.
  MoveAllToUndrawn();
  if (decks) decks->SetActive(false);
}

// Pile moves.

void Tote::DrawCarvingsFromUndrawn(int num) {
  for (int i = 0; i < num; ++i) {
    // The discard pile is shuffled in only when a card is needed and none is left. With 2 undrawn,
    // 4 discarded and num 3, two draws empty the pile, the four come back and one of them is
    // drawn, which leaves three. When both piles are empty the draw stops short of num.
    if (undrawnCarvings.empty()) RecycleCarvings();
    if (undrawnCarvings.empty()) return;
    Ref<GameObject> carving = TakeRandom(undrawnCarvings);
    DrawCarving(carving.Get());
  }
}

void Tote::DrawCarving(GameObject* drawnCarving) {
  // A carving deleted while it was listed is dropped here: it joins no pile.
  if (!drawnCarving) return;
  // New carvings wait in the undrawn pile switched off, so they are switched on here before use.
  drawnCarving->SetActive(true);
  Item2* item = ItemOf(drawnCarving);
  // An object whose item is already used up is hidden again and joins no pile, which takes it out
  // of the deck for good.
  if (!item || item->destroyed) {
    drawnCarving->SetActive(false);
    return;
  }
  // The caller must already have taken the carving off the undrawn pile, as TakeRandom does;
  // nothing here removes it from there.
  drawnCarvings.emplace_back(drawnCarving);
  Park(drawnCarving);
  // Temporary modifiers from an earlier time in the hand are stripped before the carving is played
  // again. The colour is set afterwards, so it is worked out from the item without them.
  item->RemoveModifiers({Item2::Modifier::Length::whileActive, Item2::Modifier::Length::forTurn,
                         Item2::Modifier::Length::forCombat},
                        -999);
  item->SetColor();
  auto* carving = drawnCarving->GetComponent<Carving>();
  if (carving && CarvingMaterial)
    if (engine::SpriteRenderer* r = carving->SpriteRenderer())
      r->SetSharedMaterial(CarvingMaterial);
  if (carving) carving->ResetFirstFrames();
  GameObject* content = engine::World::FindWithTag("CarvingSpacerSliderContent");
  // The slot is the carving's place in the scrolling hand. It stays null when the prefab or the
  // scroll content is missing, and the carving is drawn all the same.
  GameObject* slot = nullptr;
  if (carving && spacerPrefab && content) {
    slot = engine::Instantiate(*spacerPrefab, engine::Vec3{}, 0.f, content->transform());
    if (slot) {
      carving->myUIlocation = slot;
      if (auto* spacer = slot->GetComponent<UICarvingSpacer>()) spacer->SetHeight(kHandSlotSize);
    }
  }
  if (GameFlowManager* flow = engine::World::FindObjectOfType<GameFlowManager>())
    flow->CheckConstants();
  if (carving) carving->EndMoveToCardViewer();
  // The slot goes along as an argument because the routine needs its position only after a wait.
  StartRoutine(DrawCarvingOverTime(drawnCarving, slot));
}

void Tote::DrawNewHand() {
  DiscardHand(false);
  DrawCarvingsFromUndrawn(3);
}

void Tote::DrawAllCarvings() {
  // Carvings in the grid are discarded as well, so the hand is empty before the whole deck is
  // drawn.
  DiscardHand(true);
  RecycleCarvings();
  RemoveAllDrawnCarvingsToHand();
  ReturnBanishedToDeck();
  // The count is read once, after the other piles have been emptied into this one, so the draw
  // covers the full deck.
  DrawCarvingsFromUndrawn(static_cast<int>(undrawnCarvings.size()));
  // Prices are set last, when the carvings are in the hand.
  if (Store* store = engine::World::FindObjectOfType<Store>()) store->SetPrices();
}

void Tote::DiscardHand(bool discardInGrid) {
  // The index moves on only past carvings that stay, because a removal slides the next one into
  // the same position. For a hand of A in the grid, B and C, index 0 keeps A, then B and C are
  // both removed at index 1.
  size_t i = 0;
  while (i < drawnCarvings.size()) {
    GameObject* carving = drawnCarvings[i].Get();
    ItemMovement* m = ItemMovement::Of(carving);
    if (!discardInGrid && m && m->inGrid) {
      ++i;
      continue;
    }
    const size_t before = drawnCarvings.size();
    DiscardCarving(carving);
    // A carving gone from the scene cannot be discarded; it leaves the hand all the same.
    if (drawnCarvings.size() == before) drawnCarvings.erase(drawnCarvings.begin() + long(i));
  }
}

void Tote::DiscardCarving(GameObject* card) {
  if (!card) return;
  LeaveGrid(card);
  RemoveSlot(card);
  // Banishment outranks a discard: the carving loses its slot and its place in the grid but does
  // not enter the discard pile.
  if (Holds(banishedCarvings, card)) return;
  Remove(drawnCarvings, card);
  discardedCarvings.emplace_back(card);
  // The flight is skipped while the counter is hidden, for instance when the decks are put away
  // outside combat; the pile has changed either way.
  if (Shown(Ref<GameObject>(ObjectOf(discardedCarvingsText))))
    FlyBetween(card, nullptr, ObjectOf(discardedCarvingsText));
  if (Item2* item = ItemOf(card)) item->RemoveModifiers({Item2::Modifier::Length::whileActive}, -1);
}

void Tote::BanishCarving(GameObject* card) {
  if (!card) return;
  LeaveGrid(card);
  RemoveSlot(card);
  Remove(drawnCarvings, card);
  Remove(discardedCarvings, card);
  // Banishing the same carving twice lists it once, so the counter stays right and it cannot be
  // returned to the deck twice.
  if (!Holds(banishedCarvings, card)) banishedCarvings.emplace_back(card);
  if (Item2* item = ItemOf(card)) item->RemoveModifiers({Item2::Modifier::Length::whileActive}, -1);
  if (banishedCarvingsText) FlyBetween(card, nullptr, ObjectOf(banishedCarvingsText));
}

void Tote::RecycleCarvings() {
  while (!discardedCarvings.empty()) {
    // Each pass takes one entry off the pile, so the loop ends even when the entry is dropped by
    // the check below.
    Ref<GameObject> carving = TakeRandom(discardedCarvings);
    Item2* item = ItemOf(carving.Get());
    // Used-up and deleted carvings are left out of the undrawn pile, so this is also where they
    // leave the deck.
    if (!item || item->destroyed) continue;
    LeaveCardViewer(carving.Get());
    // The push order is random because of TakeRandom, though draws pick at random again anyway.
    undrawnCarvings.push_back(carving);
    if (Shown(Ref<GameObject>(ObjectOf(undrawnCarvingsText))))
      FlyBetween(carving.Get(), ObjectOf(discardedCarvingsText), ObjectOf(undrawnCarvingsText));
  }
}

void Tote::ReturnBanishedToDeck() {
  while (!banishedCarvings.empty()) {
    // No check for used-up items is made here; DrawCarving sorts those out when their turn comes.
    Ref<GameObject> carving = TakeRandom(banishedCarvings);
    undrawnCarvings.push_back(carving);
    LeaveCardViewer(carving.Get());
    if (banishedCarvingsText)
      FlyBetween(carving.Get(), ObjectOf(banishedCarvingsText), ObjectOf(undrawnCarvingsText));
  }
}

void Tote::RemoveAllDrawnCarvingsToHand() {
  while (!drawnCarvings.empty()) {
    // Despite the name, the hand is emptied into the undrawn pile, with carvings in the grid
    // included. The entry is taken off the list before the carving is touched, so each pass
    // shortens the list.
    Ref<GameObject> carving = drawnCarvings.front();
    drawnCarvings.erase(drawnCarvings.begin());
    RemoveSlot(carving.Get());
    LeaveGrid(carving.Get());
    undrawnCarvings.push_back(carving);
    if (undrawnCarvingsIcon) FlyBetween(carving.Get(), nullptr, undrawnCarvingsIcon.Get());
  }
}

void Tote::MoveAllToUndrawn() {
  // After these three steps the undrawn pile is the only one with entries in it.
  RecycleCarvings();
  ReturnBanishedToDeck();
  RemoveAllDrawnCarvingsToHand();
}

void Tote::AddNewCarvingToUndrawn(GameObject* carving) {
  if (!carving) return;
  // Kept switched off until it is drawn or listed in the deck viewer, both of which switch it on.
  carving->SetActive(false);
  undrawnCarvings.emplace_back(carving);
  TutorialManager* tutorial =
      tutorialManager ? tutorialManager.Get() : engine::World::FindObjectOfType<TutorialManager>();
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  // The sixth undrawn carving moves the tutorial from the chest step to the level-up step.
  // Changing the step also keeps this block from running again for the seventh.
  if (undrawnCarvings.size() > 5 && tutorial &&
      tutorial->tutorialSequence == TutorialManager::TutorialSequence::toteChestOpen) {
    if (gm) {
      gm->FinishReorganizeButton();
      gm->StartRoutine(gm->HidePromptText(
          gm->tutorialText ? Ref<engine::Transform>(gm->tutorialText->transform()) : nullptr,
          1500));
    }
    tutorial->tutorialSequence = TutorialManager::TutorialSequence::toteLevelUp;
  }
  Store* store = engine::World::FindObjectOfType<Store>();
  if (store && store->carvingStore && store->isOpen && store->dungeonEvent &&
      !store->dungeonEvent->IsFinished()) {
    const auto items = engine::World::FindObjectsOfType<Item2>();
    // The carving store's event ends once nothing unowned is left for sale, so taking the last
    // offer closes it.
    const bool anyForSale = std::any_of(items.begin(), items.end(),
                                        [](const Item2* i) { return !i->isOwned && i->isForSale; });
    if (!anyForSale) store->dungeonEvent->FinishEvent();
  }
}

void Tote::AddCarvingToDeck(const std::shared_ptr<engine::Template>& newCarving) {
  if (!newCarving) return;
  // The copy is created at the parking place, so it never appears in view before it is drawn. A
  // missing template or a failed copy adds nothing.
  GameObject* copy = engine::Instantiate(*newCarving, kParked, 0.f);
  if (copy) undrawnCarvings.emplace_back(copy);
}

void Tote::AddEnemyBoxCarving(GameObject* go) {
  // Calling this again for a carving still in the undrawn pile has no effect.
  if (go && !Holds(undrawnCarvings, go)) undrawnCarvings.emplace_back(go);
}

void Tote::DeleteCarving(GameObject* card) {
  if (!card) return;
  RemoveCarvingFromLists(card);
  if (ItemMovement* m = ItemMovement::Of(card)) m->DelayDestroy();
  engine::Destroy(card);
}

void Tote::RemoveCarvingFromLists(GameObject* card) {
  Remove(drawnCarvings, card);
  Remove(undrawnCarvings, card);
  Remove(banishedCarvings, card);
}

void Tote::DestroyAllCarvings() {
  if (GameObject* itemParent = engine::World::FindWithTag("ItemParent")) {
    // A copy of the child list is walked, because deleting children may change the original during
    // the loop.
    const auto children = itemParent->transform()->children();
    for (engine::Transform* child : children) {
      GameObject* g = child->gameObject();
      if (!g->activeSelf()) {
        g->transform()->SetPosition({-999, -999, -999});
        g->SetActive(true);
      }
      if (g->GetComponent<Carving>()) DeleteCarving(g);
    }
  }
  // Copies still in flight are separate objects outside the piles, so they have to be cleared on
  // their own.
  for (ItemAnimationProxy* proxy : engine::World::FindObjectsOfType<ItemAnimationProxy>(true))
    engine::Destroy(proxy->gameObject());
}

// Queries.

bool Tote::Holds(const CarvingList& pile, const GameObject* carving) {
  // Compares object identity, so two copies of the same template count as different carvings.
  return std::any_of(pile.begin(), pile.end(),
                     [carving](const Ref<GameObject>& r) { return r.Get() == carving; });
}

void Tote::Remove(CarvingList& pile, const GameObject* carving) {
  // Takes out the first match at most, and a carving that is not listed leaves the pile as it was.
  auto it = std::find_if(pile.begin(), pile.end(),
                         [carving](const Ref<GameObject>& r) { return r.Get() == carving; });
  if (it != pile.end()) pile.erase(it);
}

Ref<GameObject> Tote::TakeRandom(CarvingList& pile) {
  // The pile must not be empty, since the index is used without a check; the callers test for that
  // first. The reference is copied out before the erase, which would invalidate it.
  const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pile.size())));
  Ref<GameObject> taken = pile[index];
  pile.erase(pile.begin() + static_cast<long>(index));
  return taken;
}

void Tote::Park(GameObject* carving) { carving->transform()->SetPosition(kParked); }

bool Tote::CardIsOwned(GameObject* card) const {
  // An offered carving made by SpawnCarvings belongs to no pile, so it is not owned until it is
  // added to one.
  return card && (Holds(undrawnCarvings, card) || Holds(drawnCarvings, card) ||
                  Holds(discardedCarvings, card) || Holds(banishedCarvings, card));
}

bool Tote::isDrawn(GameObject* x) const {
  // Drawn is decided by absence from the other three piles and not by a look at drawnCarvings, so
  // an object in no pile at all also gives true.
  return !Holds(discardedCarvings, x) && !Holds(undrawnCarvings, x) && !Holds(banishedCarvings, x);
}

Tote::CarvingList Tote::GetAllCards() const {
  CarvingList all;
  // The result is a new list in the order undrawn, drawn, discarded, banished, so callers can
  // change it without touching the piles.
  for (const CarvingList* pile :
       {&undrawnCarvings, &drawnCarvings, &discardedCarvings, &banishedCarvings})
    all.insert(all.end(), pile->begin(), pile->end());
  return all;
}

int Tote::GetCarvingsInHand() const { return static_cast<int>(drawnCarvings.size()); }
int Tote::GetCarvingsUndrawn() const { return static_cast<int>(undrawnCarvings.size()); }
int Tote::GetCarvingsInDiscard() const { return static_cast<int>(discardedCarvings.size()); }

// Offers.

Tote::CarvingList Tote::SpawnCarvings() { return SpawnCarvings(5, 0); }

Tote::CarvingList Tote::SpawnCarvings(int count, int umcommon) {
  SpawnCarvingList = {};
  // One index runs through both kinds, so the rarer carvings continue the row to the right of the
  // ordinary ones. A carving that could not be made leaves its place in the row empty.
  for (int i = 0; i < count + umcommon; ++i) {
    GameObject* carving = i < count ? SpawnRandomCarving() : SpawnUnCommonRandomCarving();
    if (!carving) continue;
    // Must come before the next step, since AlignCarving writes the same return position. The
    // carving starts at height 4, and 3.45 replaces that as the height it returns to.
    AlignCarving(carving, i, -3);
    if (ItemMovement* m = ItemMovement::Of(carving))
      m->outOfInventoryPosition = {carving->transform()->position().x, 3.45f, 0};
    SpawnCarvingList.emplace_back(carving);
  }
  return SpawnCarvingList;
}

GameObject* Tote::SpawnOfRarity(int rarity) {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (!gm) return nullptr;
  // The run's item pool is narrowed first to carvings and then to the wanted rarity, and one of
  // the remaining templates is copied into the scene.
  const auto carvings = Item2::GetItemOfType(Item2::ItemType::Carving, gm->itemsToSpawn);
  const auto candidates = Item2::GetItemOfRarity(static_cast<Item2::Rarity>(rarity), carvings);
  return CreateInWorldCarving(Item2::ChooseRandomFromList(candidates));
}

GameObject* Tote::SpawnRandomCarving() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  if (!gm) return nullptr;
  return SpawnOfRarity(static_cast<int>(gm->ChooseRarity(0, true)));
}

GameObject* Tote::SpawnUnCommonRandomCarving() {
  // Of the values 0 to 99, the thirty from 70 upwards give Legendary and the other seventy give
  // Rare.
  const int r = engine::Random::Range(0, 100);
  return SpawnOfRarity(static_cast<int>(r > 69 ? Item2::Rarity::Legendary : Item2::Rarity::Rare));
}

void Tote::AlignCarving(GameObject* carving, int i, float offset) {
  if (!carving) return;
  // Carvings stand 1.5 apart. With an offset of -3, five of them land at x = -3, -1.5, 0, 1.5 and
  // 3, which centres the row.
  carving->transform()->SetPosition({1.5f * float(i) + offset, 4, 0});
  if (ItemMovement* m = ItemMovement::Of(carving)) {
    m->outOfInventoryPosition = carving->transform()->localPosition();
    m->outOfInventoryRotation = 0;
    m->returnsToOutOfInventoryPosition = true;
  }
}

GameObject* Tote::CreateInWorldCarving(const std::shared_ptr<engine::Template>& carving) {
  return carving ? engine::Instantiate(*carving, engine::Vec3{}, 0.f) : nullptr;
}

// The deck UI.

void Tote::SetupToteUI() {
  // The wheel doubles as the mark that the UI exists, so repeated calls build it once.
  // RemoveToteUI clears it, which lets the next call build again.
  if (wheel) return;
  GameObject* inventory = engine::World::FindWithTag("Inventory");
  if (!toteAdditionalUIPrefab || !inventory) return;
  GameObject* ui = engine::Instantiate(*toteAdditionalUIPrefab, std::nullopt, std::nullopt,
                                       inventory->transform());
  if (!ui) return;
  ui->transform()->SetLocalPosition({});
  const auto& children = ui->transform()->children();
  if (children.size() < 3) {
    engine::Log::Error("Tote: the deck UI needs three children (wheel, -, decks)");
    return;
  }
  // The parts are found by their order in the prefab, so reordering its children changes which
  // object is treated as the decks.
  wheel = children[0]->gameObject();
  decks = children[2]->gameObject();
  if (GameObject* undrawn = engine::World::Find("undrawnCarvings")) {
    undrawnCarvingsText = undrawn->GetComponentInChildren<engine::Label>(true);
    // The icon is the label's parent object; it serves as the start of draw flights and the target
    // of flights back into the pile.
    if (undrawnCarvingsText && undrawnCarvingsText->transform()->parent())
      undrawnCarvingsIcon = undrawnCarvingsText->transform()->parent()->gameObject();
  }
  const auto& deckChildren = decks->transform()->children();
  if (deckChildren.size() >= 2) {
    // Here too order decides: the first child carries the discard count and the second the
    // banished count.
    discardedCarvingsText =
        deckChildren[0]->gameObject()->GetComponentInChildren<engine::Label>(true);
    banishedCarvingsText =
        deckChildren[1]->gameObject()->GetComponentInChildren<engine::Label>(true);
  }
  for (engine::Transform* child : children)
    if (child->gameObject()->name() == "ToteAdditiona_hand") tutorialHand = child->gameObject();
  if (tutorialHand) tutorialHand->SetActive(false);
  // Hidden until StartCombat shows it.
  decks->SetActive(false);
}

void Tote::RemoveToteUI() {
  if (!wheel) return;
  // The wheel's parent is the root of the instantiated UI, so destroying it takes the decks and
  // their counters along.
  if (engine::Transform* parent = wheel->transform()->parent())
    engine::Destroy(parent->gameObject());
  wheel = nullptr;
}

engine::Routine Tote::ShowToteUI() {
  for (;;) {
    // Both managers are looked up again on each pass, because either may have gone since the last
    // frame.
    GameFlowManager* flow = gameFlowManager ? gameFlowManager.Get()
                                            : engine::World::FindObjectOfType<GameFlowManager>();
    if (!flow || flow->battlePhase == GameFlowManager::BattlePhase::outOfBattle) co_return;
    GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
    GameObject* rotate = gm ? gm->rotateButton.Get() : nullptr;
    if (rotate) {
      // An absent or hidden map button forces the rotate button off, whatever the carvings are
      // doing.
      if (!gm->mapButton || !gm->mapButton->activeSelf()) {
        if (rotate->activeSelf()) rotate->SetActive(false);
      } else {
        // The carvings live under the backpack's item parent (the run director's own item
        // parent holds the loose items of rooms).
        bool summoning = false;
        if (GameObject* items = engine::World::FindWithTag("ItemParent"))
          for (engine::Transform* child : items->transform()->children())
            summoning = summoning || SummoningInGrid(child->gameObject());
        // The button follows whether at least one carving is waiting outside the grid, and it is
        // switched only when that changes.
        if (rotate->activeSelf() != summoning) rotate->SetActive(summoning);
      }
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Tote::DrawCarvingOverTime(Ref<GameObject> drawnCarving, Ref<GameObject> slot) {
  if (!drawnCarving) co_return;
  // Zero scale hides the carving while its copy flies, yet it stays active and is already in the
  // hand.
  drawnCarving->transform()->SetLocalScale({0, 0, 0});
  // The slot was created in the same call that started this routine, so its position is read only
  // at the end of the frame.
  co_await engine::EndOfFrame{};
  if (!drawnCarving) co_return;
  const engine::Vec3 from =
      undrawnCarvingsIcon ? undrawnCarvingsIcon->transform()->position() : engine::Vec3{};
  // Without a slot the copy ends where it began, and the carving still appears after the same
  // delay.
  const engine::Vec3 to = slot ? Carving::UIWorldPosition(*slot) : from;
  // The flight reads its settings every frame, so they may change right after it starts.
  if (ItemAnimationProxy* proxy = CreateProxy(drawnCarving.Get(), from, to))
    proxy->ChangeSettings({0.5f, 0.5f, 0.5f}, {1, 1, 1}, 180, kDrawFlight);
  co_await engine::WaitSeconds{kDrawLanding};
  if (!drawnCarving) co_return;
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  auto* carving = drawnCarving->GetComponent<Carving>();
  if (gm && carving && gm->carvingSummonParticles)
    gm->AddParticles(drawnCarving->transform()->position(), carving->SpriteRenderer(),
                     gm->carvingSummonParticles);
  // Reached as long as the object exists, even if it was discarded during the flight, so it does
  // not stay at zero scale.
  drawnCarving->transform()->SetLocalScale({1, 1, 1});
}

ItemAnimationProxy* Tote::CreateProxy(GameObject* card, engine::Vec3 start,
                                      engine::Vec3 destination) {
  // Null means that no flight takes place, for want of a prefab, a carving or a sprite. The card
  // itself is not moved in any case.
  if (!card || !itemAnimationProxyPrefab) return nullptr;
  auto* carving = card->GetComponent<Carving>();
  engine::SpriteRenderer* sprite = carving ? carving->SpriteRenderer() : nullptr;
  if (!sprite) return nullptr;
  GameObject* copy = engine::Instantiate(*itemAnimationProxyPrefab, card->transform()->position(),
                                         card->transform()->rotation());
  auto* proxy = copy ? copy->GetComponent<ItemAnimationProxy>() : nullptr;
  if (!proxy) return nullptr;
  proxy->CopySprite(*sprite);
  proxy->FlyTo({start.x, start.y}, {destination.x, destination.y});
  return proxy;
}

void Tote::FlyBetween(GameObject* card, GameObject* from, GameObject* to) {
  // With no start object the flight begins at the card's own place; with no target there is none.
  if (!card || !to) return;
  const engine::Vec3 start = from ? from->transform()->position() : card->transform()->position();
  CreateProxy(card, start, to->transform()->position());
}

void Tote::CreateSpacer(float height) {
  GameObject* content = engine::World::FindWithTag("CarvingSpacerSliderContent");
  if (!spacerPrefab || !content) return;
  GameObject* slot = engine::Instantiate(*spacerPrefab, engine::Vec3{}, 0.f, content->transform());
  // This slot is tied to no carving, so no RemoveSlot call would ever reach it; it is told to
  // remove itself here, once its height is set.
  if (auto* spacer = slot ? slot->GetComponent<UICarvingSpacer>() : nullptr) {
    spacer->SetHeight(height);
    spacer->Remove();
  }
}

void Tote::ResetScrollRect() {
  // SpawnTote fills scrollRect, so a call before that has no effect.
  if (!scrollRect) return;
  auto* layout =
      scrollRect->gameObject()->GetComponentInChildren<engine::VerticalLayoutGroup>(true);
  if (auto* rect = layout ? layout->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({0, 271});
}

void Tote::ButtonForShowItems(int num) {
  switch (num) {
    case 0:
      ShowAllFromList(undrawnCarvings, "gmTote2");
      break;
    case 1:
      ShowAllFromList(discardedCarvings, "gmTote3");
      break;
    case 2:
      ShowAllFromList(banishedCarvings, "gmTote4");
      break;
    case 3:
      for (const Ref<GameObject>& card : drawnCarvings) {
        ItemMovement* m = ItemMovement::Of(card.Get());
        Item2* item = ItemOf(card.Get());
        // Carvings in the grid keep their size; only those still waiting in the hand are toggled.
        if (!m || m->inGrid || !item || item->destroyed) continue;
        engine::Transform* t = card->transform();
        // A full-size carving is shrunk to nothing and a hidden one is brought back. A scale
        // caught in between, such as 0.5, counts as hidden and becomes 1.
        const float s = t->localScale().x < 0.9f ? 1.f : 0.f;
        t->SetLocalScale({s, s, s});
      }
      break;
    default:
      break;
  }
}

void Tote::ShowAllFromList(const CarvingList& objs, const std::string& text) {
  StartRoutine(FillCardViewer(objs, text));
}

// The list and the text key are taken by value, because the routine outlives the call and the
// piles may change while it waits.
engine::Routine Tote::FillCardViewer(CarvingList objs, std::string text) {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get();
  // The viewer does not open over an event that is already being viewed.
  if (!gm || gm->viewingEvent || !cardOverlayPrefab) co_return;
  // The viewer goes on the card canvas, a camera canvas: the listed carvings are sprites, drawn
  // over it on their own sorting layer, which the windows' overlay canvas would cover.
  GameObject* parent = engine::World::FindWithTag("SecondaryCanvas");
  if (!parent) parent = gm->GetEventParent();
  if (!parent) co_return;
  Ref<GameObject> viewer =
      engine::Instantiate(*cardOverlayPrefab, std::nullopt, std::nullopt, parent->transform());
  if (!viewer) co_return;
  if (auto* title = viewer->GetComponentInChildren<engine::Label>(true))
    title->SetDisplayedText(LanguageManager::TextOf(text));
  Ref<UIGameBlock> block = engine::World::FindObjectOfType<UIGameBlock>(true);
  auto* grid = viewer->GetComponentInChildren<engine::GridLayoutGroup>(true);
  for (const Ref<GameObject>& card : objs) {
    auto* carving = card ? card->GetComponent<Carving>() : nullptr;
    if (!carving) continue;
    // Undrawn carvings may be switched off, and they have to be active to be seen in the viewer.
    card->SetActive(true);
    if (block) block->AddCarving(carving);
    // The grid slot is assigned before MoveToCardViewer, so the carving has its place in the
    // viewer when the move begins.
    if (spacerPrefab && grid)
      carving->myUIlocation =
          engine::Instantiate(*spacerPrefab, std::nullopt, std::nullopt, grid->transform());
    carving->MoveToCardViewer();
  }
  for (int i = 0; i < kViewerSettleFrames; ++i) co_await engine::NextFrame{};
  // The block is checked again because it may have been destroyed during the wait.
  if (block) block->Show();
}

void Tote::EnableTutorialHandMove(const CarvingList& gms) {
  // The flag lets later calls of TryPlayTutorialHandMove start the hint too, until a press clears
  // it.
  EnableTutorialHand = true;
  TryPlayTutorialHandMove(gms);
}

void Tote::TryPlayTutorialHandMove(const CarvingList& gms) {
  if (!EnableTutorialHand || !tutorialHand || tutorialHand->activeSelf()) return;
  // Picks a carving just before the middle: 6 entries give index 2 and 4 give index 1. Three or
  // fewer give 0 or less, so the hint needs at least four.
  const int index = static_cast<int>(gms.size()) / 2 - 1;
  if (index <= 0 || !gms[size_t(index)]) return;
  tutorialHand->SetActive(true);
  engine::Transform* hand = tutorialHand->transform();
  if (engine::Transform* parent = hand->parent(); parent && parent->parent())
    hand->SetParent(parent->parent());
  hand->SetPosition(gms[size_t(index)]->transform()->position());
  // Without the icon the target is the hand's own place, so it is shown but does not move.
  const engine::Vec3 to =
      undrawnCarvingsIcon ? undrawnCarvingsIcon->transform()->position() : hand->position();
  // The movement repeats without end, so the handle is kept for EndTutorialHandMove to stop it.
  _tutorialHandMove = engine::TweenMove(hand, to, 1)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Restart)
                          .SetUpdate(true);
}

void Tote::EndTutorialHandMove() {
  // Cleared so that the hint stays away until EnableTutorialHandMove asks for it again.
  EnableTutorialHand = false;
  _tutorialHandMove.Kill();
  _tutorialHandMove = {};
  if (tutorialHand) tutorialHand->SetActive(false);
}

}  // namespace game
