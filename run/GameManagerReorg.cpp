// The run director's reorganisation phases: the bought and granted free reorganisations, the
// forced placements of curses and created items with their skips, the bonus item of the Purse
// character, the choice of an item for a room event, and the finish that ends every phase.
#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "app/EventToggle.h"
#include "app/IAnalysis.h"
#include "backpack/CR8Manager.h"
#include "backpack/EnergyEmitter.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemBorderBackground.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/EventButton.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/Selectable.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/Item.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/SharedList.h"
#include "items/StackableItem.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/InventoryMask.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm16{engine::ContentKind::TextKey, "gm16"};
const engine::ContentName kTextGm19{engine::ContentKind::TextKey, "gm19"};
const engine::ContentName kTextGm20{engine::ContentKind::TextKey, "gm20"};
const engine::ContentName kTextGm9{engine::ContentKind::TextKey, "gm9"};
const engine::ContentName kTextGmCR81{engine::ContentKind::TextKey, "gmCR81"};
const engine::ContentName kTextGm23{engine::ContentKind::TextKey, "gm23"};

// Content names used here; --check-content looks each one up.
const engine::ContentName kFadeInPartial{engine::ContentKind::AnimatorState, "fadeInPartial"};
const engine::ContentName kFadeOutPartial{engine::ContentKind::AnimatorState, "fadeOutPartial"};
const engine::ContentName kInState{engine::ContentKind::AnimatorState, "In"};
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};
const engine::ContentName kBannerIn{engine::ContentKind::AnimatorState, "ReorganizeIn"};
const engine::ContentName kBannerOut{engine::ContentKind::AnimatorState, "ReorganizeOut"};
const engine::ContentName kCantMoveHere{engine::ContentKind::Sound, "cantMoveHere"};
const engine::ContentName kExtendPackWindow{engine::ContentKind::WindowTemplate,
                                            "Prefabs/UI/UIExtendPack.prefab"};

using Phase = GameFlowManager::BattlePhase;
using Step = TutorialManager::TutorialSequence;

// A reorganisation costs this many action points before the items' changes.
constexpr int kReorganizeBaseCost = 3;
// The bonus item: a chance of 1 in kBonusDraws per enemy turn, at most kBonusPerBattle a battle.
constexpr int kBonusDraws = 5;
constexpr int kBonusPerBattle = 3;
// A cell outside the allowed areas keeps this share of every colour channel, alpha included.
constexpr float kDimmed = 0.45f;
// The largest backpack to which the pack extension is offered.
constexpr int kMostCellsForExtension = 44;
// The two waits of the return to the map, in milliseconds of game time.
constexpr int kMapWaitMs = 555;
// Where the lifted curses wait above the backpack, and how long they take to get there.
constexpr engine::Vec3 kCurseLift{0, 3.2f, 0};
constexpr float kCurseLiftTime = 0.5f;

IUI* WindowManager() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IUI>() : nullptr;
}

// An object that is switched on under a hidden parent counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Plays the state on the object's own animator when the object is shown and has one.
void PlayOwn(const engine::Ref<engine::GameObject>& object, const char* state) {
  if (!Shown(object)) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(state);
}

// Shows the full-screen cover and plays the state on it.
void PlayFade(const engine::Ref<engine::GameObject>& fadeOut, const char* state) {
  if (!fadeOut) return;
  fadeOut->SetActive(true);
  if (auto* animator = fadeOut->GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

// Boxes on inactive children are switched too, so a part that is shown later already has the right
// state.
void SetColliders(engine::GameObject& object, bool enabled) {
  for (auto* box : object.GetComponentsInChildren<engine::BoxCollider2D>(true))
    box->SetEnabled(enabled);
}

bool HasType(const engine::Ref<engine::GameObject>& object, Item2::ItemType type) {
  Item2* item = object ? object->GetComponent<Item2>() : nullptr;
  return item && Contains(item->itemType, type);
}

// Positions are compared with a tolerance on each axis because float arithmetic rarely gives equal
// values: 1.0 and 1.005 are the same point, 1.0 and 1.02 are not.
bool SamePoint(engine::Vec2 a, engine::Vec2 b) {
  return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

bool InAreas(const std::vector<engine::Vec2>& areas, engine::Vec2 p) {
  return std::any_of(areas.begin(), areas.end(), [p](engine::Vec2 a) { return SamePoint(a, p); });
}

// Allowed areas are kept in the cell's local space. CreateCurseReorg collects them and
// EnterSpecialOrganization compares them through this one helper, so a caller that passes its own
// areas must use local positions too.
engine::Vec2 LocalXY(const engine::GameObject& object) {
  const engine::Vec3 local = object.transform()->localPosition();
  return {local.x, local.y};
}

// An item leaves for good with its delayed destruction (its cells open, a burst shows, a Core or
// an item the run variant must keep ends the run); its object goes at the end of this frame.
void RemoveItem(ItemMovement& handle) {
  // The delayed destruction works on the item while it is still whole, so it has to come before
  // the object is given up.
  handle.DelayDestroy();
  engine::Destroy(handle.gameObject());
}

// The text "Choose a Weapon, Shield, or Bow!" for the required types of an event choice.
std::string ChoosePrompt(const std::vector<Item2::ItemType>& types) {
  std::string text = "Choose a";
  // Commas appear from three types on, and "or" before the last of two or more: one type gives
  // "Choose a Weapon!", two give "Choose a Weapon or Shield!". A value without a name is printed
  // as its number.
  const size_t n = types.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && n > 2) text += ",";
    text += " ";
    if (i + 1 == n && n >= 2) text += "or ";
    const std::string* name =
        EnumInfoOf(static_cast<Item2::ItemType*>(nullptr)).NameOf(static_cast<int>(types[i]));
    text += name ? *name : std::to_string(static_cast<int>(types[i]));
  }
  return text + "!";
}

}  // namespace

// ---- Buying a reorganisation in battle ----

void GameManager::SetAllItemColliders(bool enable) {
  // The parent is looked up by tag once and then kept. A tagged object with another name is
  // refused, and the items' colliders then stay as they are while the cells are still switched.
  if (!itemsParent)
    if (engine::GameObject* tagged = engine::World::FindWithTag("ItemParent");
        tagged && tagged->name() == "Items")
      itemsParent = tagged;
  if (itemsParent)
    for (Item2* item : itemsParent->GetComponentsInChildren<Item2>(true))
      if (!item->destroyed) SetColliders(*item->gameObject(), enable);
  // The cells are switched together with the items, inactive ones included.
  for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>(true))
    SetColliders(*cell->gameObject(), enable);
}

// The manager on the director's own object wins over one found elsewhere in the world. The result
// is kept for later calls, and it is null when neither exists, so callers test it.
CR8Manager* GameManager::GetCR8Manager() {
  if (!cR8Manager) cR8Manager = gameObject()->GetComponent<CR8Manager>();
  if (!cR8Manager) cR8Manager = engine::World::FindObjectOfType<CR8Manager>();
  return cR8Manager.Get();
}

// Runs only in the player's turn, against a living target, and while the CR8 manager neither runs
// nor has spent the turn. Any other state makes the press do nothing, not even open the energy
// window.
void GameManager::ReorganizeButton() {
  GameFlowManager* flow = gameFlowManager.Get();
  if (!flow || flow->battlePhase != Phase::playerTurn) return;
  if (!targetedEnemy || targetedEnemy->dead) return;
  if (CR8Manager* cr8 = GetCR8Manager(); cr8 && (cr8->isRunning || cr8->turnSpent)) return;
  // The items' effects are added to the base cost: an effect total of -1 gives 3 - 1 = 2, so a
  // player with exactly 2 points can pay and is left with 0.
  const int cost =
      kReorganizeBaseCost + Item2::GetEffectValues(Item2::Effect::Type::ChangeCostOfReorganize);
  if (player && player->AP >= cost) {
    player->ChangeAP(-cost);
    StartReorganization();
    return;
  }
  // Reached when the points fall short, and also when there is no player; nothing has been charged
  // by then.
  CheckShowUIADEnergy();
  OpenEnergyWindow();
}

// ---- Free reorganisation ----

namespace {
// Shows the skip button with its visible part and its label, and plays its "In".
void ShowSkipButton(const engine::Ref<engine::GameObject>& button, const std::string& label) {
  if (!button) return;
  button->SetActive(true);
  // Switching the button on does not switch on a child that was itself switched off, so the
  // visible part gets its own call.
  if (button->transform()->childCount() > 0)
    button->transform()->GetChild(0)->gameObject()->SetActive(true);
  if (auto* text = button->GetComponentInChildren<engine::Label>(true)) text->text = label;
  if (auto* animator = button->GetComponentInChildren<engine::Animator>(true))
    animator->Play(kInState.c_str());
}
}  // namespace

// Opens the backpack for free rearranging. ReorganizeButton pays before calling this, and nothing
// is charged here; the phase ends through FinishReorganizeButton.
void GameManager::StartReorganization() {
  DeselectItem();
  if (engine::GameObject* bonus = reorgnizeItem.Get()) {
    // The bonus item becomes an ordinary loose item; a stack flies onto its live stack.
    SetColliders(*bonus, true);
    if (auto* stack = bonus->GetComponent<StackableItem>(); stack && bonus->activeInHierarchy())
      stack->StartRoutine(stack->Fake());
  }
  // The reference goes before the banner leaves. FollowReorganizeItem returns at once on an empty
  // reference, so it can no longer drag the item along with the banner or destroy it when the turn
  // is over.
  reorgnizeItem.Reset();
  RemoveReorganizeItem();
  Show(refreshPropsADButton, false);
  // The phase set below is the ordinary open one, so this flag is what lets FinishCheck recognise
  // that there is something to finish.
  inSpecialReorg = true;
  inventoryPhase = InventoryPhase::open;
  SetInventoryDepth(10, true);
  PlayFade(fadeOut, kFadeInPartial.c_str());
  PlayPromptText(LanguageManager::TextOf(kTextGm16));
  Show(rotateButton, true);
  Show(endTurnButton, false);
  ShowFinishedButton(false, "gm17");
  Item2::SetAllItemColors();
}

// ---- Forced placement ----

void GameManager::EnterSpecialOrganization(
    std::vector<engine::Ref<engine::GameObject>> itemsCreated,
    std::vector<engine::Vec2> areasToPlace, bool skippable, bool isCurse) {
  SetAllItemColliders(true);
  inSpecialReorg = true;
  skippableReorganization = skippable;
  areasForSpecialReorganization = std::move(areasToPlace);
  itemsForSpecialReorganization = std::move(itemsCreated);
  // This follows SetAllItemColliders, which could otherwise switch the bonus item's colliders on
  // again. They stay off during the placement, and FinishCheck turns them back on.
  if (reorgnizeItem) SetColliders(*reorgnizeItem, false);

  // On floor_ 2 with one curse skipped before, the price is 2 + 1 + 3 = 6. SkipReorganizeButton
  // repeats this sum when it charges the player, so both must change together or the label would
  // show another price than the one paid.
  const int price = floor_ + cursesSkipped + 3;
  for (const auto& object : itemsForSpecialReorganization) {
    if (!HasType(object, Item2::ItemType::Curse)) continue;
    // A curse overrules the caller's choice: with this flag off, FinishCheck refuses to end the
    // phase while an item of the placement lies outside the grid.
    skippableReorganization = false;
    PlayPromptText(LanguageManager::TextOf(kTextGm19));
    auto* handle = object->GetComponent<ItemMovement>();
    // The skip paid with health is offered only for a curse that has no handle or fails the fill
    // test. The ad skip below is shown for every curse.
    if (!handle || !handle->TestCursesFillInGrid()) {
      ShowSkipButton(skipReorganizingButton, engine::ReplaceAll(LanguageManager::TextOf(kTextGm20),
                                                                "/x", std::to_string(price)));
    }
    Show(skipReorganizeADButton, true);
  }
  inventoryPhase = InventoryPhase::specialReorganization;

  if (engine::Transform* view = inventoryTransform.Get()) {
    engine::GameObject& root = *view->gameObject();
    const auto created = [this](engine::GameObject* g) {
      // The comparison is with the sprite's own object, so a created item's root sprite keeps its
      // order, such as the 15 that CreateCurseReorg gives, while a sprite on one of its children
      // drops to 2 like the rest.
      return std::any_of(itemsForSpecialReorganization.begin(), itemsForSpecialReorganization.end(),
                         [g](const engine::Ref<engine::GameObject>& o) { return o.Get() == g; });
    };
    for (auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>())
      if (!created(sprite->gameObject())) sprite->sortingOrder = 2;
  }
  for (engine::GameObject* cell : engine::World::FindGameObjectsWithTag("GridSquare")) {
    if (InAreas(areasForSpecialReorganization, LocalXY(*cell))) continue;
    if (auto* sprite = cell->GetComponent<engine::SpriteRenderer>()) {
      // The reference changes the sprite's colour in place: a white cell goes from 1 to 0.45 in
      // each channel. The old colour is not stored; RestoreBackpackLook paints the cell white and
      // lets it choose its colour again at the finish.
      engine::Color& c = sprite->color;
      c = {c.r * kDimmed, c.g * kDimmed, c.b * kDimmed, c.a * kDimmed};
    }
  }
  Item2::SetAllItemColors();
  for (ItemMovement* handle : engine::World::FindObjectsOfType<ItemMovement>())
    if (handle->inGrid)
      for (auto* text : handle->gameObject()->GetComponentsInChildren<engine::WorldLabel>())
        text->sortingOrder = 2;
  // During a curse placement the bonus item is drawn below the backpack's sprites, which were just
  // set to 2.
  if (isCurse && reorgnizeItem)
    if (auto* sprite = reorgnizeItem->GetComponent<engine::SpriteRenderer>())
      sprite->sortingOrder = -1;

  PlayFade(fadeOut, kFadeInPartial.c_str());
  ShowFinishedButton(false, "");
  Show(refreshPropsADButton, false);
}

// Lifts the curses out of the backpack and then enters a forced placement that can't be skipped
// for free. Every cell it finds becomes an allowed area, so the curses may go anywhere in the
// grid.
engine::Routine GameManager::CreateCurseReorg(std::vector<engine::Ref<engine::GameObject>> curses) {
  co_await engine::EndOfFrame{};
  for (const auto& curse : curses) {
    if (!curse) continue;
    if (auto* handle = curse->GetComponent<ItemMovement>()) {
      StartRoutine(MoveOverTime(curse->transform(), kCurseLift, kCurseLiftTime));
      if (handle->mousePreview) handle->mousePreview->gameObject()->SetActive(true);
      if (engine::SpriteRenderer* preview = handle->PreviewRenderer()) preview->sortingOrder = 2;
    }
    if (auto* sprite = curse->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 15;
    // With several curses the last live one is remembered.
    curseItem = curse;
  }
  std::vector<engine::Vec2> areas;
  for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>())
    areas.push_back(LocalXY(*cell->gameObject()));
  // Both lists are moved away here, so neither may be read after this call.
  EnterSpecialOrganization(std::move(curses), std::move(areas), false, true);
  co_await engine::EndOfFrame{};
}

// ---- Skipping a curse placement ----

void GameManager::SkipCurses() {
  // Everything in the placement goes, whether it is a curse or not. An object without a handle has
  // no delayed destruction to run and is destroyed directly.
  for (const auto& object : itemsForSpecialReorganization)
    if (auto* handle = object ? object->GetComponent<ItemMovement>() : nullptr)
      RemoveItem(*handle);
    else if (object)
      engine::Destroy(object.Get());
  // Each skip makes the next one dearer by 1: on floor_ 2 the first costs 5 and the second 6.
  ++cursesSkipped;
  // The removed objects live until the end of the frame, so FinishCheck could still find them
  // outside the grid. Without this flag it would refuse the finish. The argument below also keeps
  // the pack extension from being offered on a skip.
  skippableReorganization = true;
  FinishReorganizeButton(true);
}

void GameManager::SkipReorganizeButton() {
  if (!inSpecialReorg) return;
  // The price is taken before SkipCurses raises the count; read afterwards it would be 1 more than
  // the label promised. It is not compared with the health left: health under 1 is a matter for
  // CheckPlayerDeath.
  const int price = floor_ + cursesSkipped + 3;
  if (player && player->stats) player->stats->ChangeHealth(-price, nullptr);
  SkipCurses();
  if (gameFlowManager) gameFlowManager->InCurse = false;
}

// The ad takes the place of the health payment, yet the skip still counts, so a later paid skip
// costs 1 more. FinishCheck clears the flow manager's curse flag on this way.
void GameManager::OnADSkipCurseSuc() { SkipCurses(); }

// ---- The bonus item of the Purse character ----

void GameManager::ConsiderReorganizeItem() {
  if (dungeonLevel && dungeonLevel->currentFloor == DungeonLevel::Floor::intro) return;
  if (battleSpawnItems >= kBonusPerBattle) return;
  if (!player || player->characterName != CharacterName::Purse) return;
  const bool always = tutorialManager &&
                      tutorialManager->playType == TutorialManager::PlayType::testing &&
                      tutorialManager->alwaysGenerateReorganizeItem;
  // The draw comes first in the condition, so a random number is used up even when the test
  // setting forces the item.
  if (engine::Random::Range(0, kBonusDraws) != 0 && !always) return;
  CreateReorganizeItem();
  // This counts the draws that came up, not the items: a call that makes nothing still uses one of
  // the three for the battle.
  ++battleSpawnItems;
}

void GameManager::CreateReorganizeItem() {
  if (!reorganizePrompt) {
    engine::Log::Warn("GameManager: there is no bonus-item banner; no bonus item is made");
    return;
  }
  const engine::Vec3 banner = reorganizePrompt->transform()->position();
  const TutorialManager* tutorial = tutorialManager.Get();
  // The test template is used only when it is set and both test settings hold; in any other case
  // the item comes from the spawn pool.
  const bool own = tutorial && tutorial->playType == TutorialManager::PlayType::testing &&
                   tutorial->alwaysGenerateReorganizeItem && tutorial->reorganizeItem;
  engine::GameObject* made = own ? engine::Instantiate(*tutorial->reorganizeItem, banner, 0.0f)
                                 : SpawnItem(engine::Vec2{banner.x, banner.y}, 0, 0, false);
  if (!made) return;
  reorgnizeItem = made;
  reorganizePrompt->SetActive(true);
  if (auto* animator = reorganizePrompt->GetComponentInChildren<engine::Animator>())
    animator->Play(kBannerIn.c_str());
  float halfHeight = 0;
  if (auto* box = made->GetComponent<engine::BoxCollider2D>()) halfHeight = box->size().y / 2;
  // The item hangs below the banner by half its height plus a gap: with the banner at y 3 and a
  // box 2 high, y is 3 - 1 - 0.5 = 1.5. The x lasts only until FollowReorganizeItem puts the item
  // under the banner.
  const engine::Vec3 at{-999, banner.y - halfHeight - 0.5f, made->transform()->position().z};
  made->transform()->SetPosition(at);
  reorgGlobal = at;
}

void GameManager::RemoveReorganizeItem() { PlayOwn(reorganizePrompt, kBannerOut.c_str()); }

// Has to be called repeatedly while a bonus item exists, since each call moves the item only to
// where the banner is at that moment.
void GameManager::FollowReorganizeItem() {
  if (!reorgnizeItem) return;
  if (Shown(reorganizePrompt)) {
    engine::Transform* t = reorgnizeItem->transform();
    // Only x follows the banner. The y comes from the creation, so a vertical move of the banner
    // does not carry the item along, and z is left alone.
    t->SetPosition({reorganizePrompt->transform()->position().x, reorgGlobal.y, t->position().z});
    return;
  }
  const bool playerTurn = gameFlowManager && gameFlowManager->battlePhase == Phase::playerTurn;
  // With the banner gone, an unclaimed item stays through the player's turn and is destroyed once
  // another phase begins.
  if (!playerTurn) {
    engine::Destroy(reorgnizeItem.Get());
    reorgnizeItem.Reset();
  }
}

// ---- Choosing an item for an event ----

void GameManager::ChooseMatchingItem(EventButton* mySearch, bool willDestroy) {
  destroySelectedItem = willDestroy;
  eventButton = mySearch;
  SetAllItemColliders(true);
  // This phase alone lets FinishCheck go on, as an event choice does not set inSpecialReorg.
  inventoryPhase = InventoryPhase::choose;
  SetInventoryDepth(10, true);
  PlayFade(fadeOut, kFadeInPartial.c_str());
  std::vector<Item2::ItemType> types =
      mySearch ? mySearch->requiredItemType : std::vector<Item2::ItemType>{};
  // The general prompt needs both a sacrifice and Any among the types. Otherwise the types are
  // listed by name; without an event button the list is empty.
  const bool anything = mySearch &&
                        mySearch->requirement == EventButton::Requirements::itemSacrifice &&
                        Contains(types, Item2::ItemType::Any);
  Item2::SetAllItemColors();
  PlayPromptText(anything ? LanguageManager::TextOf(kTextGm9) : ChoosePrompt(types));
  ShowFinishedButton(false, "");
}

bool GameManager::ContainesReorganizeItem(Item2::ItemType itemType) const {
  // Loose items count as well as those in the grid; only destroyed ones are passed over.
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (!item->destroyed && MatchesItemTypes(item->itemType, {itemType})) return true;
  return false;
}

void GameManager::DeselectItem() {
  selectedItem.Reset();
  Item::WhitenAll();
  // The hiding runs as a routine on this object, so it is started only while the object is active.
  if (gameObject()->activeInHierarchy()) StartRoutine(HidePromptText(nullptr, 1500));
}

// ---- Finishing ----

void GameManager::FinishReorganizeButton() { FinishReorganizeButton(false); }

// The finish has two stages: first a possible offer of a pack extension, then FinishCheck through
// FinishReorganizeButton2. When the offer's window opens, this call ends there and the finish
// waits for a later call.
void GameManager::FinishReorganizeButton(bool skipExtendPack) {
  LevelUpManager* levelUp = GetLevelUpManager();
  // A refresh button without a Selectable counts as usable; one that has it must also be
  // interactable.
  const bool refreshShown =
      Shown(refreshPropsADButton) &&
      (!refreshPropsADButton->GetComponent<engine::Selectable>() ||
       refreshPropsADButton->GetComponent<engine::Selectable>()->IsInteractable());
  // A backpack of 44 cells still gets the offer, one of 45 does not.
  if (!skipExtendPack && refreshShown && levelDaChance && levelUp &&
      levelUp->GetPackGridCount() <= kMostCellsForExtension) {
    // The chance is spent before the window opens, so the next press goes straight to the finish
    // instead of offering again. FinishCheck gives the chance back.
    levelDaChance = false;
    --numOfLevelExtendPackChance;
    PopExtendPackPanelTimes = 2;
    // By name: the window class lives above the run director, and the window manager gives the
    // template its class.
    IUI* ui = WindowManager();
    engine::UIOpenParams params;
    params.name = kExtendPackWindow.c_str();
    if (ui && ui->OpenWindow(std::move(params), {std::any(0)}) != 0) return;
    // No window can answer, so the offer counts as declined.
    engine::Log::Warn("GameManager: the pack-extension window could not open; the finish goes on");
    FinishReorganizeButton2();
    return;
  }
  const Phase phase = gameFlowManager ? gameFlowManager->battlePhase : Phase::outOfBattle;
  if (phase == Phase::outOfBattle && skipExtendPack && tutorialManager)
    tutorialManager->ShowMapTip();
  if (analysis_) analysis_->TutorialEvent("AddItem_1");
  if (phase != Phase::outOfBattle) Show(rotateButton, false);
  FinishReorganizeButton2();
}

// The check may outlast this call by several frames, so it gets a reference it can test after each
// wait, and nobody waits for its result.
void GameManager::FinishReorganizeButton2() { FinishCheck(this).Forget(); }

namespace {

// Every item pushed out of the grid by a curse of the placement, and still outside it, goes.
void RemovePushedOutItems(const std::vector<engine::Ref<engine::GameObject>>& placed) {
  std::vector<engine::Ref<ItemMovement>> pushed;
  for (const auto& object : placed)
    if (auto* handle = object ? object->GetComponent<ItemMovement>() : nullptr)
      pushed.insert(pushed.end(), handle->itemsReplacedByThisCurse.begin(),
                    handle->itemsReplacedByThisCurse.end());
  // Being pushed out is not enough to lose an item: one that the player has put back is in the
  // grid again and is skipped.
  for (ItemMovement* handle : engine::World::FindObjectsOfType<ItemMovement>()) {
    if (handle->inGrid) continue;
    if (std::any_of(pushed.begin(), pushed.end(),
                    [handle](const engine::Ref<ItemMovement>& p) { return p.Get() == handle; }))
      RemoveItem(*handle);
  }
}

// Sorting order 0 and the own colours back on everything under the backpack view.
void RestoreBackpackLook(engine::Transform* view) {
  if (view) {
    engine::GameObject& root = *view->gameObject();
    for (auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>()) {
      sprite->sortingOrder = 0;
      engine::GameObject* g = sprite->gameObject();
      if (g->CompareTag("GridSquare")) {
        // White comes first to undo the dimming, alpha included; SetColor then applies what the
        // cell itself calls for.
        sprite->color = engine::Color::White();
        if (auto* cell = g->GetComponent<GridSquare>()) cell->SetColor();
      } else if (g->CompareTag("Item")) {
        sprite->color = engine::Color::White();
        if (auto* item = g->GetComponent<Item2>()) item->SetColor();
      }
    }
    for (auto* text : root.GetComponentsInChildren<engine::WorldLabel>()) text->sortingOrder = 0;
  }
  // Each border piece takes the colour of the cell beneath it.
  for (ItemBorderBackground* piece : engine::World::FindObjectsOfType<ItemBorderBackground>()) {
    // World positions are compared here, so a piece and its cell need not share a parent. This
    // must follow the recolouring above, or the pieces would store the dimmed colours.
    const engine::Vec3 at = piece->transform()->position();
    for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>()) {
      const engine::Vec3 c = cell->transform()->position();
      if (!SamePoint({c.x, c.y}, {at.x, at.y})) continue;
      if (auto* sprite = cell->gameObject()->GetComponent<engine::SpriteRenderer>())
        piece->storedColor = sprite->color;
      break;
    }
  }
}

void SetUsable(const engine::Ref<engine::GameObject>& button, bool usable) {
  if (!button) return;
  // Inactive controls are included, so one that is shown during the wait is blocked as well.
  for (auto* control : button->GetComponentsInChildren<engine::Selectable>(true))
    control->interactable = usable;
}

}  // namespace

// Ends every kind of reorganisation. The refusals come before the placement's state is cleared, so
// the player can correct the backpack and press again. After them it removes leftovers, restores
// the look and the phase, and outside battle and events leads back to the map.
engine::Task<void> GameManager::FinishCheck(engine::Ref<GameManager> self) {
  GameManager& gm = *self;
  // Set even when the finish is refused below, so the next press may offer the pack extension
  // again.
  gm.levelDaChance = true;
  if (hideDescription) hideDescription();
  InventoryMask::Hide();

  if (EnergyEmitter::AnyCreatorOutsideGrid()) {
    gm.CreatePopUp(LanguageManager::TextOf(kTextGmCR81));
    if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kCantMoveHere.c_str());
    co_return;
  }
  // A press with no reorganisation, choice or limited selection under way ends here, before
  // anything is removed or reset.
  if (!gm.inSpecialReorg && gm.inventoryPhase != InventoryPhase::choose &&
      !gm.limitedItemReorganize)
    co_return;
  if (gm.reorgnizeItem) SetColliders(*gm.reorgnizeItem, true);
  // One handled item left outside the grid is enough to refuse: with two curses to place and one
  // placed, the phase goes on. SkipCurses passes because it sets the flag first.
  if (!gm.skippableReorganization)
    for (const auto& object : gm.itemsForSpecialReorganization) {
      auto* handle = object ? object->GetComponent<ItemMovement>() : nullptr;
      if (handle && !handle->inGrid) {
        gm.CreatePopUp(LanguageManager::TextOf(kTextGm23));
        co_return;
      }
    }

  GameFlowManager* flow = gm.gameFlowManager.Get();
  if (flow) flow->InCurse = false;
  // This needs the placement's list, so it has to run before the list is emptied below.
  RemovePushedOutItems(gm.itemsForSpecialReorganization);
  if (TutorialManager* tutorial = gm.tutorialManager.Get()) {
    if (tutorial->tutorialSequence == Step::rotateItem)
      tutorial->tutorialSequence = Step::openMap;
    else if (tutorial->tutorialSequence == Step::firstAttack)
      tutorial->tutorialSequence = Step::openMap2;
  }

  gm.itemsForSpecialReorganization = {};
  gm.inSpecialReorg = false;
  gm.skippableReorganization = true;
  gm.FinishLimitedItemSelection();
  gm.ShowInventory();
  gm.DeselectItem();

  // Read once, before EndTurn below can change the phase, so that the cleanup and the return to
  // the map judge by the same state.
  const bool inBattle = flow && flow->battlePhase != Phase::outOfBattle;
  if (inBattle) {
    const Tote* tote = Tote::Find();
    for (ItemMovement* handle : engine::World::FindObjectsOfType<ItemMovement>()) {
      // Loose items are lost in battle, except the bonus item and the cards that Tote owns.
      // Outside battle this loop does not run and they stay.
      if (handle->inGrid || handle->gameObject() == gm.reorgnizeItem.Get()) continue;
      if (tote && tote->CardIsOwned(handle->gameObject())) continue;
      RemoveItem(*handle);
    }
    gm.RemoveItemsOutsideGrid();
    gm.inventoryPhase = InventoryPhase::locked;
  } else {
    gm.inventoryPhase = InventoryPhase::open;
  }

  RestoreBackpackLook(gm.inventoryTransform.Get());
  gm.PlayOnFinishButton(kOutState.c_str());
  if (Shown(gm.refreshPropsADButton)) PlayOwn(gm.refreshPropsADButton, kOutState.c_str());
  PlayOwn(gm.skipReorganizingButton, kOutState.c_str());
  PlayOwn(gm.skipReorganizeADButton, kOutState.c_str());
  if (gm.fadeOut)
    if (auto* animator = gm.fadeOut->GetComponentInChildren<engine::Animator>())
      animator->Play(kFadeOutPartial.c_str());

  if (CR8Manager* cr8 = gm.GetCR8Manager(); cr8 && cr8->skippedTurnToReorg) {
    // Cleared before the turn ends, so a further finish does not end another turn for the same
    // reorganisation.
    cr8->skippedTurnToReorg = false;
    if (flow) flow->EndTurn();
  }
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    core->Events().Publish(engine::EventBus::kDefaultChannel, EventToggle{true});

  if (inBattle || gm.viewingEvent) co_return;
  // The map and backpack buttons are blocked for both waits, 555 + 555 = 1110 ms, with the map
  // opening in between; a press can't cut into the change.
  SetUsable(gm.mapButton, false);
  SetUsable(gm.inventoryButton, false);
  co_await engine::Delay(kMapWaitMs);
  // The director may be destroyed during a wait, which would leave gm dangling. From here on only
  // self is used, and it is tested after each wait.
  if (!self) co_return;
  self->ShowMap();
  co_await engine::Delay(kMapWaitMs);
  if (!self) co_return;
  SetUsable(self->mapButton, true);
  SetUsable(self->inventoryButton, true);
}

// ---- Pack extension accepted at a finish ----

void GameManager::StartExtendPackOnFinish(int num, int32_t rewardCost, bool fromFinish) {
  // Stays set until OnEndExtendPack, which opens the backpack phase that is locked here.
  extendPackOnFinish = true;
  inventoryPhase = InventoryPhase::locked;
  LevelUpManager* levelUp = GetLevelUpManager();
  if (!levelUp) {
    engine::Log::Warn("GameManager: there is no level-up manager; the pack is not extended");
  } else if (levelUp->gameObject()->activeInHierarchy()) {
    auto reward = std::make_shared<LevelUpManager::RewardRecord>();
    reward->rewardType = LevelUpManager::RewardRecord::RewardType::NewSpace;
    reward->rewardValue = num;
    reward->rewardCost = static_cast<LevelUpManager::RewardRecord::RewardCost>(rewardCost);
    levelUp->StartRoutine(levelUp->ExtendsGrid(-1, std::move(reward)));
  }
  // Remembered for OnEndExtendPack, which brings the buttons back only if they were sent out
  // below.
  isFromFinish = fromFinish;
  if (!fromFinish) return;
  PlayOnFinishButton(kOutState.c_str());
  PlayOwn(refreshPropsADButton, kOutState.c_str());
  if (levelUp) levelUp->HideLevelupText();
}

void GameManager::OnEndExtendPack() {
  // The end of an extension that StartExtendPackOnFinish did not begin is ignored, so it can't
  // open the backpack phase by accident. Clearing the flag makes a second call do nothing.
  if (!extendPackOnFinish) return;
  extendPackOnFinish = false;
  inventoryPhase = InventoryPhase::open;
  if (!isFromFinish) return;
  if (finishReorganizingButton && finishReorganizingButton->transform()->childCount() > 0)
    finishReorganizingButton->transform()->GetChild(0)->gameObject()->SetActive(true);
  Show(refreshPropsADButton, true);
  SetInventoryDepth(10, true);
}

}  // namespace game
