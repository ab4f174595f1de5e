/*
 * Directs a run: it sorts the item catalogue into pools, moves the run from floor to floor, hands
 * out loot after battles and switches between the backpack and map views. OnFirstFrame finds the
 * scene's other parts and builds the pools; SetLevel then narrows them to what the zone and the
 * run properties allow, and the spawn methods draw from the result. EndBattle shows a button whose
 * press leads through AfterBattleButton to the offer, and numOfItemsAllowedToTake counts the picks
 * left until FinishLimitedItemSelection ends it. NextLevel is a routine spread over several waits
 * that clears `travelling` near its end, because ShowMap refuses while that flag is set.
 */
#include "run/GameManager.h"

#include <algorithm>
#include <any>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AdButton.h"
#include "app/IAD.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "app/IQuest.h"
#include "app/ITalent.h"
#include "app/NotAvailable.h"
#include "app/PlayerNotices.h"
#include "backpack/CR8Manager.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/ItemMovementManager.h"
#include "backpack/Tote.h"
#include "combat/ActionButtonManager.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Chest.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonSpawner.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/StackableItem.h"
#include "items/Status.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/ModularBackpack.h"
#include "progression/OptionsSaveManager.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/AnalyticsManager.h"
#include "run/BackgroundController.h"
#include "run/ChestForLimitedItemGet.h"
#include "run/InventoryMask.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "run/TemplatePeek.h"
#include "run/UIADEnergy.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextH1{engine::ContentKind::TextKey, "h1"};
const engine::ContentName kTextGm15{engine::ContentKind::TextKey, "gm15"};
const engine::ContentName kTextGm12{engine::ContentKind::TextKey, "gm12"};
const engine::ContentName kTextGm13{engine::ContentKind::TextKey, "gm13"};
const engine::ContentName kTextGm14b{engine::ContentKind::TextKey, "gm14b"};
const engine::ContentName kTextGm11{engine::ContentKind::TextKey, "gm11"};
// The level card uses gm6 on a boss floor and gm7 elsewhere; ShowLevelCard replaces "/x" and "/y"
// in either text with the floor's number and the floor count.
const engine::ContentName kTextGm6{engine::ContentKind::TextKey, "gm6"};
const engine::ContentName kTextGm7{engine::ContentKind::TextKey, "gm7"};

// Content names used here; --check-content looks each one up.
// TODO(content not made yet): the names marked NotMadeYet.
const engine::ContentName kButtonOutState{engine::ContentKind::AnimatorState, "Out"};
const engine::ContentName kLevelTransitionState{engine::ContentKind::AnimatorState,
                                                "levelTransition"};
const engine::ContentName kCardFadeOutState{engine::ContentKind::AnimatorState, "fadeOut"};
const engine::ContentName kVisualDespawnState{
    engine::ContentKind::AnimatorState, "dungeonEventDespawn", engine::ContentStatus::NotMadeYet};
const engine::ContentName kButtonInState{engine::ContentKind::AnimatorState, "In"};
const engine::ContentName kBattleButtonsInState{engine::ContentKind::AnimatorState,
                                                "BattleActionButtonsIn"};
const engine::ContentName kBattleButtonsOutState{engine::ContentKind::AnimatorState,
                                                 "BattleActionButtonsOut"};
const engine::ContentName kReorganizeInState{engine::ContentKind::AnimatorState, "ReorganizeIn"};
const engine::ContentName kReorganizeOutState{engine::ContentKind::AnimatorState, "ReorganizeOut"};
const engine::ContentName kBigAnnouncementState{engine::ContentKind::AnimatorState,
                                                "bigAnnouncement"};
const engine::ContentName kAnnouncementBeginState{engine::ContentKind::AnimatorState,
                                                  "announcementBegin"};
const engine::ContentName kEventWindow{engine::ContentKind::WindowTemplate,
                                       "Prefabs/UI/UIEvent.prefab"};
// The same window without the extension: FindUI is asked with this form, while OpenWindow gets the
// full template path. Change the two together, or an open event window is no longer found and a
// second one is opened.
const char* const kEventWindowName = "Prefabs/UI/UIEvent";
const engine::ContentName kPopupWindow{engine::ContentKind::WindowTemplate,
                                       "Prefabs/UI/UIPopup.prefab"};
const engine::ContentName kPlayerIdleState{engine::ContentKind::AnimatorState, "Player_Idle"};
const engine::ContentName kPlayerSearchPackState{engine::ContentKind::AnimatorState,
                                                 "Player_SearchPack"};
const engine::ContentName kPlayerReadMapState{engine::ContentKind::AnimatorState, "Player_ReadMap"};
}  // namespace

namespace {

using Kind = RunType::RunProperty::Type;

// Gives null when no service core runs or the core has no such service, as in a bare test scene,
// so callers test the result before use.
template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

// Plays a state on a button's animator while the button is shown.
void PlayWhenShown(const engine::Ref<engine::GameObject>& button, const char* state) {
  // Tests the whole hierarchy, so a button that is switched on under a hidden parent is left
  // alone.
  if (!button || !button->activeInHierarchy()) return;
  if (auto* animator = button->GetComponent<engine::Animator>()) animator->Play(state);
}

// Shows the object and plays the state on the first animator on it or below it.
void ShowAndPlay(const engine::Ref<engine::GameObject>& object, const char* state) {
  if (!object) return;
  object->SetActive(true);
  if (auto* animator = object->GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

// Sets up the ad button on `object`: a press shows the placement's rewarded ad, whose success
// runs `reward`.
void BindAdButton(const engine::Ref<engine::GameObject>& object, const std::string& placement,
                  std::function<void()> reward) {
  if (!object) return;
  if (auto* button = object->GetComponent<AdButton>())
    button->InitInfo(placement, std::move(reward));
  else
    engine::Log::Warn("GameManager: " + object->name() + " has no AdButton; it gives nothing");
}

// Sets the object's own flag, while IsShown reads the state of the whole hierarchy. After
// SetShown(x, true) IsShown(x) can still be false when a parent is hidden.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

// The visible part of the finish button.
engine::GameObject* FinishButtonFace(const engine::Ref<engine::GameObject>& finishButton) {
  // The face is the button's first child. Hiding it alone leaves the button object active, which
  // CheckHideInventoryBtns relies on.
  if (!finishButton || finishButton->transform()->childCount() == 0) return nullptr;
  return finishButton->transform()->GetChild(0)->gameObject();
}

bool AtTutorialStep(const engine::Ref<TutorialManager>& tutorial,
                    TutorialManager::TutorialSequence step) {
  return tutorial && tutorial->tutorialSequence == step;
}

// Without a talent service the base itself is the value, cut to a whole number. A base of 3 for
// the number of picks therefore gives 3.
int TalentValue(ITalent* talent, cfg::Game::StatsType stat, float base) {
  return talent ? talent->GetTalentValue(stat, base) : static_cast<int>(base);
}

// The gold template's stack starts at 0: every maker of a pile sets the amount it gives, and a
// template amount would be added on top of it by AddGoldToPack.
std::string GoldTemplateProblem(const engine::Template& gold) {
  // Looks at the root's components alone and lets the first StackableItem decide. An amount that
  // is absent or not a whole number counts as 1, so a template must state 0 outright to pass; an
  // empty result means there is no problem.
  if (gold.root().contains("components"))
    for (const nlohmann::json& c : gold.root()["components"])
      if (c.value("type", "") == "StackableItem") {
        const nlohmann::json fields = c.value("fields", nlohmann::json::object());
        const int amount = fields.contains("amount") && fields["amount"].is_number_integer()
                               ? fields["amount"].get<int>()
                               : 1;  // the stack's own default
        return amount == 0 ? "" : gold.path() + ": the gold stack's amount must be 0";
      }
  return gold.path() + ": the gold template needs a StackableItem on its root";
}

// Where the parked view waits, beside the one on top.
constexpr float kParkedViewX = 25;

}  // namespace

// The methods the game screen's buttons call by name.
PD_REGISTER_COMPONENT(GameManager) {
  using engine::TypeRegistry;
  TypeRegistry::Method<GameManager>("ShowInventory", &GameManager::ShowInventory);
  TypeRegistry::Method<GameManager>("ShowMap", &GameManager::ShowMap);
  TypeRegistry::Method<GameManager>("NextTurnButton", &GameManager::NextTurnButton);
  TypeRegistry::Method<GameManager>("ReorganizeButton", &GameManager::ReorganizeButton);
  TypeRegistry::Method<GameManager>("ScratchButton", &GameManager::ScratchButton);
  // The cast picks the overload without parameters, since the bare name of an overloaded method
  // doesn't tell the compiler which one to register.
  TypeRegistry::Method<GameManager>(
      "FinishReorganizeButton",
      static_cast<void (GameManager::*)()>(&GameManager::FinishReorganizeButton));
  TypeRegistry::Method<GameManager>("SkipReorganizeButton", &GameManager::SkipReorganizeButton);
  TypeRegistry::Method<GameManager>("StopRepeatActionButton", &GameManager::StopRepeatActionButton);
  TypeRegistry::Method<GameManager>("AfterBattleButton", &GameManager::AfterBattleButton);
  TypeRegistry::Method<GameManager>("RotateAll", &GameManager::RotateAll);
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// ---- The click-block registry ----

std::vector<std::string>& GameManager::Blocks() {
  // One list for the whole program, kept outside the object: it outlives a scene and its director,
  // which is why the engine reset further down clears it.
  static std::vector<std::string> blocks;
  return blocks;
}

const std::vector<std::string>& GameManager::BlockNames() { return Blocks(); }

void GameManager::SetBlockTrue(const std::string& blockName) {
  auto& blocks = Blocks();
  // A name is held once however often it is set, so two SetBlockTrue calls with the same name are
  // undone by one SetBlockFalse. This is a set of reasons, not a counter.
  if (std::find(blocks.begin(), blocks.end(), blockName) == blocks.end())
    blocks.push_back(blockName);
  BlockItemClicked = !blocks.empty();
}

void GameManager::SetBlockFalse(const std::string& blockName) {
  auto& blocks = Blocks();
  std::erase(blocks, blockName);
  // With "a" and "b" both set, releasing "a" leaves the flag true until "b" goes as well. Code
  // that writes BlockItemClicked directly would lose its value at the next change of the list.
  BlockItemClicked = !blocks.empty();
}

void GameManager::ClearBlocks() {
  Blocks().clear();
  BlockItemClicked = false;
}

// Both are static state that would otherwise carry over into the next engine start, with Instance
// pointing at a destroyed director.
PD_RESET_WITH_ENGINE(RunDirector) {
  GameManager::Instance = nullptr;
  GameManager::ClearBlocks();
}

// ---- Life ----

void GameManager::OnCreate() {
  // The services are looked up once and kept as plain pointers. Each may be null, and the uses
  // below test for that.
  talent_ = Get<ITalent>();
  analysis_ = Get<IAnalysis>();
  app_ = Get<IApp>();
  SetShown(tutorialText2, false);
}

void GameManager::OnFirstFrame() {
  SetShown(finishReorganizingButton, false);
  if (finishTipText) finishTipText->gameObject()->SetActive(false);
  // Set at the first frame and not in OnCreate, so until then other components can still find null
  // or the previous director here.
  Instance = this;
  const Singleton* settings = Singleton::Instance();
  SetShown(carvingSpacerForTote, settings && settings->character == CharacterName::Tote);
  ExtendPackUseDiamondTimes = 0;
  rewardItems.clear();

  cR8Manager = gameObject()->GetComponent<CR8Manager>();
  saveManager = engine::World::FindObjectOfType<SaveManager>();
  tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
  // A player or battle flow already set by the scene's data is kept; the search fills the gap when
  // none was given.
  if (!player) player = engine::World::FindObjectOfType<Player>();
  if (playerTransform)
    playerAnimator = playerTransform->gameObject()->GetComponentInChildren<engine::Animator>();
  analyticsManager = gameObject()->GetComponent<AnalyticsManager>();
  if (promptTrans)
    if (auto* text = promptTrans->gameObject()->GetComponentInChildren<engine::Label>())
      promptText = text;
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();

  if (inventoryTransform) inventoryStartPosition = inventoryTransform->position();
  inventoryPhase = InventoryPhase::open;
  // Has to come before the zone is set: SetupValidItems filters defaultItems, which is empty until
  // the catalogue has been sorted.
  BuildItemLists();
  // A scene without floors (a test's) still gets the spawn pool of its preset zone.
  const bool floors = !zonesPlayList.empty() && engine::World::FindObjectOfType<DungeonSpawner>();
  // SetLevel builds the spawn pool itself, so SetupValidItems is called here just for the cases in
  // which no zone could be set. Either way the pool is filled once at this point.
  if (!floors || !SetLevelFromBeginning()) SetupValidItems();
  if (Player* p = player.Get()) p->ChoseCharacter();
  BindRefreshButton();
  BindAdButton(sellReorganizingAnimation, "sell_x2", [this] { OnSell2Handler(); });
  BindAdButton(skipReorganizeADButton, "Skip_Curse", [this] { OnADSkipCurseSuc(); });
  // The background reads its pictures from dungeonLevel, so it is dressed after the zone has been
  // chosen.
  if (auto* background = engine::World::FindObjectOfType<BackgroundController>())
    background->UpdateAllSprites();
  StartRoutine(StartTutorialInit());
  SetBrightness();
  if (OptionsSaveManager* options = OptionsSaveManager::Find()) options->ApplySettings();
  if ((settings && settings->character == CharacterName::Tote) || floor_ >= 1) ShowMapBtnTip();
}

void GameManager::OnFrame() {
  TutorialFrameStep();
  if (floorText) floorText->text = LanguageManager::TextOf(kTextH1) + ": " + std::to_string(floor_);
  FollowReorganizeItem();
  // When the death check reports true the frame ends here, and neither the view buttons nor the
  // target marker are changed any more.
  if (CheckPlayerDeath()) return;
  ShowViewButtons();
  UpdateTargetMarker();
}

void GameManager::OnDestroy() {
  // A newer director may already have taken the slot; its entry must survive the old one's
  // destruction.
  if (Instance == this) Instance = nullptr;
}

void GameManager::ShowViewButtons() {
  // One of the two buttons shows at a time, the one that leads to the other view. This runs every
  // frame, so hiding either from elsewhere lasts until the next frame.
  const bool inventoryOnTop = viewingTop == ViewingTop::inventory;
  SetShown(mapButton, inventoryOnTop);
  SetShown(inventoryButton, !inventoryOnTop);
}

// ---- Items, gold and mana ----

void GameManager::AddGoldToPack(int amount, GridSquare* gridSquare) {
  if (!goldPrefab || !gridSquare) {
    engine::Log::Warn(std::string("GameManager: no gold is put in the backpack: there is no ") +
                      (goldPrefab ? "cell" : "gold template"));
    return;
  }
  engine::GameObject* pile = engine::Instantiate(*goldPrefab, transform()->position(), 0.f);
  if (!pile) return;
  // ChangeAmount adds to what the template holds, which the check at load keeps at 0. With
  // `amount` 5 the pile holds 5.
  if (auto* stack = pile->GetComponent<StackableItem>()) stack->ChangeAmount(amount);
  const engine::Vec3 cell = gridSquare->transform()->position();
  pile->transform()->SetPosition(cell);
  engine::Vec3 local = pile->transform()->localPosition();
  // SetPosition also took over the cell's depth; the pile's own local depth goes back to 0 before
  // it joins the grid.
  local.z = 0;
  pile->transform()->SetLocalPosition(local);
  if (auto* movement = pile->GetComponent<ItemMovement>()) movement->AddToGrid();
}

const Item2* GameManager::PeekItem(const std::shared_ptr<engine::Template>& itemTemplate) {
  // The reader is made on the first request and kept for the later ones. A null result means the
  // template shows no Item2, and the callers below treat that case on their own: BuildItemLists
  // leaves the template out, TemplateValidToSpawn lets it pass.
  if (!peek_) peek_ = std::make_unique<TemplatePeek>();
  return peek_->ItemOf(itemTemplate);
}

// Sorts the catalogue into four lists, with each template in at most one of them. Curses and
// relics stay out of defaultItems, and since the spawn pool is built from that list, ordinary
// draws don't hand them out.
void GameManager::BuildItemLists() {
  defaultItems.clear();
  relics.clear();
  curses.clear();
  nonStandardItems.clear();
  if (Tote* tote = Tote::Find()) tote->allCarvings = {};
  for (const auto& itemTemplate : itemCatalogue) {
    if (!itemTemplate) continue;
    const Item2* item = PeekItem(itemTemplate);
    if (!item) {
      engine::Log::Info("----------------> " + itemTemplate->name());
      continue;
    }
    // The order of these tests decides for items of several types. A non-standard carving goes to
    // nonStandardItems, and an item that is both Carving and Relic goes to defaultItems, because
    // Carving is asked before Curse and Relic.
    if (!item->isStandard)
      nonStandardItems.push_back(itemTemplate);
    else if (Contains(item->itemType, Item2::ItemType::Carving))
      defaultItems.push_back(itemTemplate);
    else if (Contains(item->itemType, Item2::ItemType::Curse))
      curses.push_back(itemTemplate);
    else if (Contains(item->itemType, Item2::ItemType::Relic))
      relics.push_back(itemTemplate);
    else
      defaultItems.push_back(itemTemplate);
  }
}

// Rebuilds the pool from scratch out of defaultItems. The result depends on the zone, the
// character and the run properties at the moment of the call, so a later change to one of them
// needs another call to show.
void GameManager::SetupValidItems() {
  itemsToSpawn.clear();
  for (const auto& itemTemplate : defaultItems)
    if (TemplateValidToSpawn(itemTemplate, false)) itemsToSpawn.push_back(itemTemplate);
  // The stable sort goes from the lowest rarity up and keeps the catalogue's order within a
  // rarity. A template that can't be read sorts as Common.
  std::stable_sort(itemsToSpawn.begin(), itemsToSpawn.end(), [this](const auto& a, const auto& b) {
    const Item2* ia = PeekItem(a);
    const Item2* ib = PeekItem(b);
    return (ia ? ia->rarity : Item2::Rarity::Common) < (ib ? ib->rarity : Item2::Rarity::Common);
  });
}

namespace {

// The player's gold: the first real stack on an item of type Gold.
StackableItem* GoldStack() {
  // Gold has no counter of its own: the amount on this item is the player's purse. Stacks whose
  // `real` is false are passed over, so they are neither spent nor counted.
  for (StackableItem* stack : engine::World::FindObjectsOfType<StackableItem>()) {
    const Item2* item = stack->gameObject()->GetComponent<Item2>();
    if (stack->real && item && Item2::ShareItemTypes({Item2::ItemType::Gold}, item->itemType))
      return stack;
  }
  return nullptr;
}

// The stack of the first item of type Mana.
StackableItem* ManaStack() {
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (Item2::ShareItemTypes({Item2::ItemType::Mana}, item->itemType))
      return item->gameObject()->GetComponent<StackableItem>();
  return nullptr;
}

}  // namespace

// Spending and earning take different paths. A negative amount is taken from the existing stack at
// once and does nothing when the player has no gold; a positive one makes a new pile that merges
// by itself, so GetCurrentGold may not show it right after the call.
void GameManager::ChangeGold(int amount) {
  if (amount < 0) {
    if (StackableItem* gold = GoldStack()) gold->ChangeAmount(amount);
    return;
  }
  if (amount == 0) return;
  if (!goldPrefab) {
    engine::Log::Warn("GameManager: there is no gold template; the gold is not added");
    return;
  }
  // The new pile's own start-up joins it to the player's gold.
  engine::GameObject* pile = engine::Instantiate(*goldPrefab, transform()->position(), 0.f);
  if (auto* stack = pile ? pile->GetComponent<StackableItem>() : nullptr) stack->amount = amount;
}

void GameManager::ChangeMana(int amount) {
  // Works on an existing mana item; without one the change is dropped and no item is made.
  if (StackableItem* mana = ManaStack()) mana->ChangeAmount(amount);
}

int GameManager::GetCurrentGold() const {
  const StackableItem* gold = GoldStack();
  // No gold item counts as 0 gold.
  return gold ? gold->amount : 0;
}

int GameManager::GetCurrentMana() const {
  const StackableItem* mana = ManaStack();
  return mana ? mana->amount : 0;
}

// Rolls a number and compares it with three limits, highest first. Range leaves out its upper end,
// so the roll is 0 to 99. Without bonus or luck 95 to 99 give Uncommon, and Rare and Legendary are
// out of reach. With a bonus of 10, rolls of 85 to 91 give Uncommon, 92 to 95 Rare and 96 to 99
// Legendary.
Item2::Rarity GameManager::ChooseRarity(float rarityBonus, bool effectedByLuck) {
  float uncommonAt = 95, rareAt = 101.5f, legendaryAt = 105.65f;
  Player* p = player.Get();
  if (effectedByLuck && p) {
    int m = 1;
    // Whole-number division: a value of 150 gives m = 2, and one below 100 leaves m at 1.
    if (auto luck = RunTypeManager::CheckForRunProperty(Kind::increaseLuck)) m += luck->value / 100;
    // Luck grows before the roll, so the current draw already profits from it. From zero luck and
    // with m = 1, ten draws without a find bring the limits down to 85, 96.5 and 104.15.
    p->uncommonLuck += static_cast<float>(m);
    p->rareLuck += 0.5f * static_cast<float>(m);
    p->legendaryLuck += 0.15f * static_cast<float>(m);
    uncommonAt -= p->uncommonLuck;
    rareAt -= p->rareLuck;
    legendaryAt -= p->legendaryLuck;
  }
  float bonus = rarityBonus;
  // Floors that are a multiple of floorsPerLevel are richer: with 3 that is floor 3, 6, 9 and so
  // on. The test for 0 keeps the start floor out and avoids a division by zero.
  if (floor_ != 0 && floorsPerLevel != 0 && floor_ % floorsPerLevel == 0) bonus += 10;
  const float v = bonus + static_cast<float>(engine::Random::Range(0, 100));

  Item2::Rarity rarity = Item2::Rarity::Common;
  if (v >= legendaryAt)
    rarity = Item2::Rarity::Legendary;
  else if (v >= rareAt)
    rarity = Item2::Rarity::Rare;
  else if (v >= uncommonAt)
    rarity = Item2::Rarity::Uncommon;

  // Just the luck of the rarity that came up starts over. A Rare find leaves the Uncommon and
  // Legendary luck as they are, so a long wait for a Legendary isn't lost.
  if (effectedByLuck && p) {
    if (rarity == Item2::Rarity::Legendary) p->legendaryLuck = 0;
    if (rarity == Item2::Rarity::Rare) p->rareLuck = 0;
    if (rarity == Item2::Rarity::Uncommon) p->uncommonLuck = 0;
  }
  return rarity;
}

std::vector<std::shared_ptr<engine::Template>> GameManager::ItemsValidToSpawn(
    const std::vector<std::shared_ptr<engine::Template>>& originalItemList, bool isStore) {
  std::vector<std::shared_ptr<engine::Template>> valid;
  for (const auto& t : originalItemList)
    if (t && TemplateValidToSpawn(t, isStore)) valid.push_back(t);
  // When no template of the given list passes, the whole spawn pool is returned, so the result is
  // empty only if that pool is empty too. A caller can thus receive templates that were not in its
  // own list.
  return valid.empty() ? itemsToSpawn : valid;
}

bool GameManager::TemplateValidToSpawn(const std::shared_ptr<engine::Template>& itemTemplate,
                                       bool isStore) {
  const Item2* item = PeekItem(itemTemplate);
  // A template whose item can't be read counts as valid; it is up to the caller to filter further.
  return !item || ItemValidToSpawn(*item, isStore);
}

// Runs through the reasons to refuse an item and returns true if none applies: the run properties
// first, then the store mark, the character, the zone and the demo. It reads the current player,
// zone and settings, so the same item can pass on one floor and fail on the next.
bool GameManager::ItemValidToSpawn(const Item2& itemScript, bool isStore) const {
  // A template is known by its path: the item's root records the template it was made from.
  const std::string& madeFrom = itemScript.gameObject()->templatePath();
  if (auto p = RunTypeManager::CheckForRunProperty(Kind::cannotFind))
    for (const auto& banned : p->assignedPrefabs)
      if (banned && !madeFrom.empty() && banned->path() == madeFrom) return false;
  // Both size rules can be active together. Exact 2 lets through items of two cells; larger 3 lets
  // through three cells and more, since an equal size passes.
  const auto exact = RunTypeManager::CheckForRunProperty(Kind::itemSizeExact);
  const auto larger = RunTypeManager::CheckForRunProperty(Kind::itemSizeLarger);
  if (exact || larger) {
    const int cells = ItemMovement::GetSpacesNeededStatic(itemScript.gameObject());
    if (exact && cells != exact->value) return false;
    if (larger && cells < larger->value) return false;
  }
  if (auto p = RunTypeManager::CheckForRunProperty(Kind::cannotFindItemOfType))
    if (ShareItemTypes(itemScript.itemType, p->itemTypes)) return false;
  // Relics are exempt, so a run limited to common and uncommon items still has its rare and
  // legendary relics.
  if (RunTypeManager::CheckForRunProperty(Kind::allItemsCommonOrUncommon) &&
      itemScript.rarity > Item2::Rarity::Uncommon &&
      !Contains(itemScript.itemType, Item2::ItemType::Relic))
    return false;
  if (isStore)
    for (const auto& mark : itemScript.activeItemStatusEffects)
      if (mark && mark->type == Item2::ItemStatusEffect::Type::cannotBeFoundInStores) return false;

  const auto& characters = itemScript.validForCharacters;
  // An empty list, or one that names Any, fits every character. Otherwise the player's character
  // must be in it; without a player the one in the settings is used, and without settings Any,
  // which can't be in the list at this point, so the item is refused.
  if (!characters.empty() &&
      std::find(characters.begin(), characters.end(), CharacterName::Any) == characters.end()) {
    const Singleton* settings = Singleton::Instance();
    const CharacterName chosen = player     ? player->characterName
                                 : settings ? settings->character
                                            : CharacterName::Any;
    if (std::find(characters.begin(), characters.end(), chosen) == characters.end()) return false;
  }
  // An empty list fits every zone, and without a current zone the rule is skipped.
  const auto& zones = itemScript.validForZones;
  if (!zones.empty() && dungeonLevel &&
      std::find(zones.begin(), zones.end(), dungeonLevel->zone) == zones.end())
    return false;
  const Singleton* settings = Singleton::Instance();
  if (!itemScript.isAvailableInDemo && settings && settings->isDemo) return false;
  return true;
}

engine::GameObject* GameManager::Make(const std::shared_ptr<engine::Template>& itemTemplate,
                                      engine::Vec3 at, bool store) {
  // A null template is how an empty choice arrives here, so callers get null instead of an item
  // and have to test for it.
  if (!itemTemplate) {
    engine::Log::Warn("GameManager: the spawn pool is empty; no item is made");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*itemTemplate, at, 0.f);
  if (made && store)
    if (Item2* item = made->GetComponent<Item2>()) item->isForSale = true;
  return made;
}

engine::GameObject* GameManager::SpawnItem(const std::vector<Item2::ItemType>& itemTypes,
                                           const std::vector<Item2::Rarity>& itemRarities,
                                           bool isStore) {
  std::vector<std::shared_ptr<engine::Template>> pool = ItemsValidToSpawn(itemsToSpawn, isStore);
  // An empty type list and one that holds Any both mean no type limit; an empty rarity list means
  // no rarity limit.
  const bool anyType = itemTypes.empty() || Contains(itemTypes, Item2::ItemType::Any);
  std::erase_if(pool, [&](const auto& t) {
    const Item2* item = PeekItem(t);
    // Templates that can't be read stay in the pool whatever type or rarity was asked for.
    if (!item) return false;
    if (!anyType && !ShareItemTypes(item->itemType, itemTypes)) return true;
    return !itemRarities.empty() && !Contains(itemRarities, item->rarity);
  });
  // Made at the origin and without the for-sale flag; SpawnItemOfRarity moves the item and marks
  // it afterwards. The result is null when no template of the wanted type and rarity is left.
  return Make(Item2::ChooseRandomFromList(pool), {0, 0, 0}, false);
}

engine::GameObject* GameManager::SpawnItemNoStacks(const std::vector<Item2::ItemType>& itemTypes,
                                                   const std::vector<Item2::Rarity>& itemRarities) {
  return SpawnItem(itemTypes, itemRarities, false);
}

engine::GameObject* GameManager::SpawnItemStore(const std::vector<Item2::ItemType>& itemTypes,
                                                const std::vector<Item2::Rarity>& itemRarities) {
  return SpawnItemNoStacks(itemTypes, itemRarities);
}

engine::GameObject* GameManager::SpawnItem(engine::Vec2 spawnPos, float rarityBonus,
                                           int /*minRarity*/, bool store) {
  // Store stock is rolled without luck: it neither profits from the player's luck nor builds it up
  // or uses it.
  return SpawnItemOfRarity(spawnPos, ChooseRarity(rarityBonus, !store), store);
}

engine::GameObject* GameManager::SpawnItemOfRarity(engine::Vec2 spawnPos, Item2::Rarity rarity,
                                                   bool store) {
  engine::GameObject* made = SpawnItem({Item2::ItemType::Any}, {rarity}, store);
  if (!made) return nullptr;
  made->transform()->SetPosition({spawnPos.x, spawnPos.y, -1});
  if (store)
    if (Item2* item = made->GetComponent<Item2>()) item->isForSale = true;
  return made;
}

std::vector<engine::GameObject*> GameManager::GetItems(engine::Vec2 spawnPos, int numOfItems,
                                                       float rarity, int minRarity, bool store) {
  std::vector<engine::GameObject*> made;
  // The result can be shorter than numOfItems, because a draw that finds no template adds nothing.
  // Callers that lay out places must go by the returned size.
  for (int i = 0; i < numOfItems; ++i)
    if (engine::GameObject* item = SpawnItem(spawnPos, rarity, minRarity, store))
      made.push_back(item);
  return made;
}

std::vector<engine::GameObject*> GameManager::GetItemsUncommonMore(engine::Vec2 spawnPos,
                                                                   int numOfItems, bool store) {
  std::vector<Item2::Rarity> rarities;
  // Of the rolls 0 to 9, 6 to 9 give Legendary and 0 to 5 Rare, so four in ten are Legendary.
  for (int i = 0; i < numOfItems; ++i)
    rarities.push_back(engine::Random::Range(0, 10) > 5 ? Item2::Rarity::Legendary
                                                        : Item2::Rarity::Rare);
  return GetItemsUncommonMore(spawnPos, rarities, store);
}

std::vector<engine::GameObject*> GameManager::GetItemsUncommonMore(
    engine::Vec2 spawnPos, const std::vector<Item2::Rarity>& specialRarities, bool store) {
  std::vector<engine::GameObject*> made;
  for (Item2::Rarity rarity : specialRarities)
    if (engine::GameObject* item = SpawnItemOfRarity(spawnPos, rarity, store)) made.push_back(item);
  return made;
}

engine::GameObject* GameManager::SpawnItemOfType(Item2::ItemType type) {
  // The rarity is rolled first and must then match exactly. If the pool has no item of this type
  // in that rarity nothing is made, with no second try, though the roll has already changed the
  // player's luck.
  const Item2::Rarity rarity = ChooseRarity(0, true);
  std::vector<std::shared_ptr<engine::Template>> pool;
  for (const auto& t : itemsToSpawn) {
    const Item2* item = PeekItem(t);
    if (item && item->rarity == rarity && Contains(item->itemType, type)) pool.push_back(t);
  }
  // Far outside the view until the caller gives the item its place, as SpawnItemsOfType does.
  return Make(Item2::ChooseRandomFromList(pool), {-999, -999, 0}, false);
}

std::vector<engine::GameObject*> GameManager::SpawnItemsOfType(Item2::ItemType type,
                                                               int spawnCount) {
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < spawnCount; ++i) {
    engine::GameObject* object = SpawnItemOfType(type);
    if (!object) continue;
    // Places 1.5 apart starting at x -3, so five items stand at -3, -1.5, 0, 1.5 and 3. An item
    // that couldn't be made leaves its place empty.
    object->transform()->SetPosition({1.5f * static_cast<float>(i) - 3, -2, 0});
    if (auto* movement = object->GetComponent<ItemMovement>()) {
      // Read after the move, so the item returns to its place in the row and not to the far-off
      // point where it was made.
      movement->outOfInventoryPosition = object->transform()->localPosition();
      movement->outOfInventoryRotation = 0;
      movement->returnsToOutOfInventoryPosition = true;
    }
    made.push_back(object);
  }
  return made;
}

// Each curse in the list has the same chance; rarity and luck play no part.
engine::GameObject* GameManager::SpawnCurse() {
  if (curses.empty()) {
    engine::Log::Warn("GameManager: there are no curses; no curse is made");
    return nullptr;
  }
  return Make(
      curses[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(curses.size())))],
      {0, 0, 0}, false);
}

// Decides what a refresh may replace. Items in the grid are out of it; after a box it takes the
// items made from the box, and otherwise those still lying in the offer. The counting and the
// removal in OnRefreshPropSuc both use this test, so they agree on the same items.
bool GameManager::ItemCanRefresh(ItemMovement* itemMovement) const {
  if (!itemMovement || itemMovement->inGrid) return false;
  if (BtnRefrehPropType == ERefreshpropBtnType::ESimpleBox) {
    const Item2* item = itemMovement->gameObject()->GetComponent<Item2>();
    return item && item->CreateFromBox;
  }
  return itemMovement->returnsToOutOfInventoryPosition;
}

void GameManager::RemoveItemsOutsideGrid() {
  const Tote* tote = Tote::Find();
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>()) {
    engine::GameObject* object = movement->gameObject();
    Item2* item = object->GetComponent<Item2>();
    // Three kinds stay: items in the grid, the item being reorganised and the cards the Tote owns.
    // Dropping one of these tests would destroy things the player still has.
    const bool stays = movement->inGrid || (reorgnizeItem && object == reorgnizeItem.Get()) ||
                       (tote && tote->CardIsOwned(object));
    if (stays) {
      if (item) {
        // What the player keeps is no longer for sale and gets its original cost back, which
        // undoes a store's price.
        item->isForSale = false;
        item->cost = item->originalCost;
      }
      continue;
    }
    // An item already marked as destroyed is on its way out; the skip avoids a second set of
    // particles.
    if (item && item->destroyed) continue;
    if (movement->spriteRenderer)
      AddParticles(movement->transform()->position() + engine::Vec3{0, 0, -1},
                   movement->spriteRenderer.Get(), nullptr);
    engine::Destroy(object);
  }
}

engine::Vec2 GameManager::FindClosestGrid(engine::Vec3 position) const {
  // A cell 999 or more away is never chosen; the first of equally near cells wins.
  float best = 999;
  engine::Vec2 closest{0, 0};
  for (engine::GameObject* cell : engine::World::FindGameObjectsWithTag("GridSquare")) {
    const engine::Vec3 at = cell->transform()->position();
    const float d = engine::Vec2{at.x - position.x, at.y - position.y}.Length();
    if (d < best) {
      // The distance is measured between world positions, ignoring depth, but the result is the
      // cell's local position. It therefore fits objects that share the cells' parent. Without a
      // cell in reach the result is 0, 0.
      best = d;
      const engine::Vec3 local = cell->transform()->localPosition();
      closest = {local.x, local.y};
    }
  }
  return closest;
}

// Takes the first cell under the backpack view whose sprite is switched on, and gives null when
// there is none.
GridSquare* GameManager::HasSpacePackGrid() const {
  if (!inventoryTransform) return nullptr;
  for (GridSquare* cell : inventoryTransform->gameObject()->GetComponentsInChildren<GridSquare>())
    if (auto* sprite = cell->gameObject()->GetComponent<engine::SpriteRenderer>();
        sprite && sprite->enabled())
      return cell;
  return nullptr;
}

// The same limit as in FindClosestGrid: entries 999 or more away are not chosen and the first of
// equals wins. Null entries are skipped, and with no candidate the result is null.
engine::Transform* GameManager::FindClosest(engine::Vec3 start,
                                            const std::vector<engine::Transform*>& transforms) {
  float best = 999;
  engine::Transform* closest = nullptr;
  for (engine::Transform* t : transforms) {
    if (!t) continue;
    const engine::Vec3 at = t->position();
    const float d = engine::Vec2{at.x - start.x, at.y - start.y}.Length();
    if (d < best) {
      best = d;
      closest = t;
    }
  }
  return closest;
}

// ---- Floors and zones ----

bool GameManager::SetLevel(Zone zone) {
  DungeonSpawner* spawner = engine::World::FindObjectOfType<DungeonSpawner>();
  std::shared_ptr<DungeonLevel> level = spawner ? spawner->GetDungeonLevel(zone) : nullptr;
  // On failure nothing has been changed yet, so the old zone, pool, song and colour all stay in
  // use. OnFirstFrame and NextLevel build on that.
  if (!level) {
    const std::string* name = EnumInfoOf(static_cast<Zone*>(nullptr)).NameOf(int(zone));
    engine::Log::Error("GameManager: no zone data for zone " + (name ? *name : "?"));
    return false;
  }
  // The zone has to be in place before the pool is rebuilt, since ItemValidToSpawn reads it for
  // the items' zone lists.
  dungeonLevel = level;
  SetupValidItems();
  if (SoundManager* sound = SoundManager::main()) sound->PlayOrContinueSong(level->levelSong);
  if (backgroundColorSquareRenderer) backgroundColorSquareRenderer->color = level->backgroundColor;
  return true;
}

bool GameManager::SetLevelFromBeginning() {
  if (zonesPlayList.empty() || zonesPlayList[0].zones.empty()) {
    engine::Log::Error("GameManager: the zone play list is empty");
    return false;
  }
  return SetLevel(zonesPlayList[0].zones[0]);
}

int GameManager::NextZoneEntry(int entry) const {
  if (zonesPlayList.empty()) return -1;
  // Wraps around at the end: with four entries 2 leads to 3 and 3 back to 0. An entry of -1 leads
  // to 0, which NextLevel uses to begin at the first one.
  return entry + 1 >= int(zonesPlayList.size()) ? 0 : entry + 1;
}

const Zone* GameManager::ZoneBehindDoor(int entry, int doorNumber) const {
  if (entry < 0 || entry >= int(zonesPlayList.size())) return nullptr;
  const std::vector<Zone>& zones = zonesPlayList[size_t(entry)].zones;
  if (zones.empty()) return nullptr;
  // A door number outside the list is pulled to its nearest end. With two zones door 5 leads to
  // the second and door -1 to the first; null comes back just for a bad entry or one without
  // zones.
  return &zones[size_t(std::clamp(doorNumber, 0, int(zones.size()) - 1))];
}

void GameManager::DespawnAllDungeonVisuals() {
  for (engine::GameObject* g : engine::World::FindGameObjectsWithTag("InteractiveVisual"))
    if (auto* animator = g->GetComponent<engine::Animator>())
      animator->Play(kVisualDespawnState.c_str());
}

void GameManager::ShowLevelCard(int n, bool oneFloorBeforeBoss) {
  if (!levelTransition) return;
  levelTransition->SetActive(true);
  const LanguageManager* language = LanguageManager::main();
  if (levelName) {
    levelName->text = LanguageManager::TextOf(dungeonLevel ? dungeonLevel->name : "");
    if (language) language->SetFont(levelName->transform());
  }
  if (levelPart) {
    if (language) language->SetFont(levelPart->transform());
    const bool boss = dungeonLevel && dungeonLevel->currentFloor == DungeonLevel::Floor::boss;
    std::string part = LanguageManager::TextOf(boss ? kTextGm6 : kTextGm7);
    const int count = oneFloorBeforeBoss ? 2 : dungeonLevel ? int(dungeonLevel->floors.size()) : 0;
    // For n = 2 in a zone of three floors "/x" becomes 2 and "/y" becomes 3.
    part = engine::ReplaceAll(part, "/x", std::to_string(n));
    levelPart->text = engine::ReplaceAll(part, "/y", std::to_string(count));
  }
  if (auto* animator = levelTransition->GetComponent<engine::Animator>())
    animator->Play(kLevelTransitionState.c_str());
}

engine::Transform* GameManager::PlayerFigure() const {
  // The figure set in the scene comes first, then the player's own transform; null when neither
  // exists.
  if (playerTransform) return playerTransform.Get();
  return player ? player->transform() : nullptr;
}

engine::Routine GameManager::NextLevel(int doorNumber) {
  using Floor = DungeonLevel::Floor;
  using Kind = RunType::RunProperty::Type;
  // Step 1: the completed floor is reported and the zone moves on.
  if (analysis_) {
    // The report, the prize and the unlock below all use `floor_` before it goes up, so they speak
    // of the floor just completed. Moving the increment above them would shift each by one.
    analysis_->CompletedLevel(floor_);
    analysis_->TutorialEvent("Pass_Tourist");
  }
  const Singleton* settings = Singleton::Instance();
  const RunType* runType = settings ? settings->runType.get() : nullptr;
  // Boss floors up to 9 can bring a prize. The key joins the floor and the run type's name, so on
  // floor 3 it is "PassLevel_3_" followed by that name, and the same floor in another run type has
  // a key of its own.
  if (dungeonLevel && dungeonLevel->currentFloor == Floor::boss && floor_ <= 9) {
    IPrize* prize = Get<IPrize>();
    const std::string key =
        "PassLevel_" + std::to_string(floor_) + "_" + (runType ? runType->name() : std::string());
    if (!prize)
      LogNotAvailable("the level prize without a prize service");
    else if (prize->TryGainLevelPrize(key, 2))
      PlayerNotices::ShowTip(PlayerNotices::kTipPrizeTokens, "x2");
  }
  if (talent_) talent_->FloorUnlock(runType ? runType->ID : 0, floor_);
  numOfLevelExtendPackChance = 1;
  if (hideDescription) hideDescription();
  InventoryMask::Hide();
  DungeonSpawner* spawner = engine::World::FindObjectOfType<DungeonSpawner>();
  const bool oneFloorBeforeBoss =
      RunTypeManager::CheckForRunProperty(Kind::oneFloorBeforeBoss) != nullptr;
  ++floor_;
  // The position of the current floor in the zone's list; it stays -1 when the floor isn't listed,
  // and then the next floor is the first of the list.
  int i = -1;
  if (dungeonLevel) {
    const auto& floors = dungeonLevel->floors;
    const auto at = std::find(floors.begin(), floors.end(), dungeonLevel->currentFloor);
    if (at != floors.end()) i = int(at - floors.begin());
  }
  // `floor_` has already gone up, so 1 means the intro was just left. The -1 makes NextZoneEntry
  // return entry 0, and 999 lies past the end of the floor list, which sends the code to the
  // branch for a new zone.
  if (floor_ == 1 && dungeonLevel && dungeonLevel->currentFloor == Floor::intro) {
    zoneNumber = -1;
    i = 999;
  }
  int n = 1;
  // With three floors, index 0 leads to index 1 and a card number of 2, while index 2 is the last
  // and leads to a new zone. If the run has one floor before the boss, index 0 jumps straight to
  // index 2.
  if (dungeonLevel && i < int(dungeonLevel->floors.size()) - 1) {
    const int next = oneFloorBeforeBoss ? int(dungeonLevel->floors.size()) - 1 : i + 1;
    dungeonLevel->currentFloor = dungeonLevel->floors[size_t(next)];
    n = next + 1;
  } else {
    // Recorded before SetLevel, which replaces dungeonLevel and with it the name of the completed
    // zone.
    if (analyticsManager && dungeonLevel) {
      const std::string* name =
          EnumInfoOf(static_cast<Zone*>(nullptr)).NameOf(int(dungeonLevel->zone));
      analyticsManager->AddItem("zonesCompleted", name ? *name : "");
    }
    // If the new entry has no zones or its data is missing, the old zone stays and begins again at
    // one of its floors.
    zoneNumber = NextZoneEntry(zoneNumber);
    if (const Zone* zone = ZoneBehindDoor(zoneNumber, doorNumber))
      SetLevel(*zone);
    else
      engine::Log::Error("GameManager: play-list entry " + std::to_string(zoneNumber) +
                         " has no zones");
    if (spawner) spawner->ClearProperties();
    // A new zone starts on its first floor, or on its last in a boss rush. The card number n is
    // still 1 in both cases.
    if (dungeonLevel && !dungeonLevel->floors.empty())
      dungeonLevel->currentFloor = RunTypeManager::CheckForRunProperty(Kind::bossRush)
                                       ? dungeonLevel->floors.back()
                                       : dungeonLevel->floors.front();
  }
  ShowLevelCard(n, oneFloorBeforeBoss);
  // Time for the card to cover the screen before the old floor is replaced.
  co_await engine::WaitSeconds{1.1f};

  // Step 2: the new floor is built behind the card.
  if (spawner)
    spawner->StartRoutine(spawner->SpawnChambers(zoneNumber));
  else
    engine::Log::Error("GameManager: no floor builder to build the next floor");
  // Forgets the old zone's picture runs, so that the corridor doesn't show them on the new floor.
  if (auto* background = engine::World::FindObjectOfType<BackgroundController>())
    background->UpdateAllSprites();
  if (playerTransform) {
    playerTransform->SetLocalPosition({-3.93f, -3.6f, 0});
    if (auto* sprite =
            playerTransform->gameObject()->GetComponentInChildren<engine::SpriteRenderer>())
      sprite->maskInteraction = engine::SpriteMaskInteraction::None;
  }
  if (playerAnimator) playerAnimator->Play(kPlayerIdleState.c_str(), -1, 0);
  co_await engine::WaitSeconds{0.5f};

  // Step 3: the run is saved on the new floor.
  if (SaveManager* save = saveManager.Get())
    save->StartRoutine(save->Save(nullptr, "Game Saved"));
  else
    LogNotAvailable("saving the run without a save manager");
  // The save runs as a routine of its own and isn't awaited. ShowMap turns back while the save
  // manager reports that it is saving, so this second gives it time to finish.
  co_await engine::WaitSeconds{1.0f};

  // Step 4: back to the map.
  DespawnAllDungeonVisuals();
  if (tutorialManager) tutorialManager->ShowMapTip();
  if (levelTransition)
    if (auto* animator = levelTransition->GetComponent<engine::Animator>())
      animator->Play(kCardFadeOutState.c_str());
  // Must come before ShowMap, which does nothing while `travelling` is set.
  travelling = false;
  ShowMap();
  if (IAD* ad = Get<IAD>()) ad->ShowInterstitialAD("Temporary_Key");
}

std::string GameManager::GetNextLevelName(int doorNumber) {
  using Floor = DungeonLevel::Floor;
  if (!dungeonLevel) {
    engine::Log::Error("GameManager: no current zone to name the next one");
    return "";
  }
  // From the first and second floors the run goes on in the same zone, so the door bears the
  // current name. The result is the zone's `name`, which ShowLevelCard puts through the text
  // table.
  if (dungeonLevel->currentFloor == Floor::first || dungeonLevel->currentFloor == Floor::second)
    return dungeonLevel->name;
  // At the very start the entry is zoneNumber itself, not the one after it. With zoneNumber 0 the
  // doors of the intro name the zones of entry 0, which is also where NextLevel goes from there.
  const bool firstFloor = floor_ == 0 && dungeonLevel->currentFloor == Floor::intro;
  const int entry = firstFloor ? (zoneNumber >= int(zonesPlayList.size()) ? 0 : zoneNumber)
                               : NextZoneEntry(zoneNumber);
  const Zone* zone = ZoneBehindDoor(entry, doorNumber);
  DungeonSpawner* spawner = engine::World::FindObjectOfType<DungeonSpawner>();
  std::shared_ptr<DungeonLevel> level = zone && spawner ? spawner->GetDungeonLevel(*zone) : nullptr;
  if (!level) {
    engine::Log::Error("GameManager: no zone data behind door " + std::to_string(doorNumber));
    return "";
  }
  return level->name;
}

// ---- Battles ----

void GameManager::AnalyzeEnemies() {
  if (!analyticsManager) return;
  // Starts over for each battle. Every name is put in with ", " before it, so two enemies A and B
  // give ", A, B" with a leading comma; a reader of the text has to expect that.
  currentEnemyEncounter.clear();
  const Status* status = player ? player->stats.Get() : nullptr;
  currentHealthAmount = status ? static_cast<int32_t>(status->health) : 0;
  for (Enemy* enemy : engine::World::FindObjectsOfType<Enemy>())
    currentEnemyEncounter += ", " + Item2::GetDisplayName(enemy->gameObject()->name());
}

void GameManager::OnEnemyDie(engine::Vec3 enemyPos) {
  using Floor = DungeonLevel::Floor;
  const Floor kind = dungeonLevel ? dungeonLevel->currentFloor : Floor::all;
  if (kind == Floor::boss)
    if (IQuest* quest = Get<IQuest>()) {
      // A boss counts for its own quest, and on floor 9 for the level quest as well.
      quest->AddQuestBoss();
      if (floor_ == 9) quest->AddQuestLevelSuccess();
    }
  // Intro and boss floors drop no boxes, so the code below concerns ordinary floors.
  if (kind == Floor::intro || kind == Floor::boss) return;
  // The dying enemy still counts: a box needs another enemy left in the fight.
  if (engine::World::FindObjectsOfType<Enemy>().size() < 2) return;
  // Rolls of 0 to 24 go on, which is a chance of 25 in 100.
  if (engine::Random::Range(0, 100) > 24) return;
  std::shared_ptr<engine::Template> box = app_ ? app_->EnemyBoxPrefab() : nullptr;
  if (!box) {
    engine::Log::Warn("GameManager: there is no enemy reward box template; no box drops");
    return;
  }
  // The box takes the enemy's x but a fixed height of 3.8. It is remembered in enemyBoxes_,
  // because OnStopCombat has to remove the ones still there when the fight ends.
  if (engine::GameObject* made = engine::Instantiate(*box, engine::Vec3{enemyPos.x, 3.8f, 0}))
    enemyBoxes_.emplace_back(made);
}

void GameManager::OnStopCombat() {
  engine::Log::Info("-------------------> OnStopCombat : " + std::to_string(enemyBoxes_.size()));
  if (IQuest* quest = Get<IQuest>()) quest->AddQuestCombat();
  // A box may have gone during the fight, so each reference is tested before the destruction.
  for (const auto& box : enemyBoxes_)
    if (box) engine::Destroy(box.Get());
  enemyBoxes_.clear();
}

void GameManager::SelectEnemy(engine::Ref<Enemy> selectedEnemy) {
  Enemy* target = selectedEnemy.Get();
  // Walks from the left up to the chosen enemy, and the first blocking enemy on the way takes the
  // target instead. If the third enemy is chosen and the second blocks, the second is targeted; a
  // blocker to the right of the choice has no effect.
  for (Enemy* enemy : Enemy::SortEnemiesLeftToRight(engine::World::FindObjectsOfType<Enemy>())) {
    if (enemy == selectedEnemy.Get()) break;
    if (enemy->CheckForProperty(Enemy::EnemyProperty::Type::blocking)) {
      target = enemy;
      break;
    }
  }
  if (targetTransform) {
    // Off and on again, so the marker's animation starts over.
    targetTransform->gameObject()->SetActive(false);
    targetTransform->gameObject()->SetActive(true);
    auto* box = target ? target->gameObject()->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (box) {
      const engine::Vec3 at = target->transform()->position();
      // Scale and rotation are reset before the two children are placed, since what the marker had
      // before would shift their world positions.
      targetTransform->SetLocalScale({1, 1, 1});
      targetTransform->SetRotation(0);
      targetTransform->SetPosition(at + engine::Vec3{0, 0, -1});
      const engine::Vec2 size = box->size(), offset = box->offset();
      const float z = targetTransform->position().z;
      // The two children go to the middle of the upper left and lower right quarters of the
      // enemy's box. A box 2 wide and 4 high without offset puts them at -0.5, 1 and 0.5, -1 from
      // the enemy.
      if (targetTransform->childCount() >= 2) {
        targetTransform->GetChild(0)->SetPosition(
            {at.x + offset.x - size.x / 4, at.y + offset.y + size.y / 4, z});
        targetTransform->GetChild(1)->SetPosition(
            {at.x + offset.x + size.x / 4, at.y + offset.y - size.y / 4, z});
      }
    }
  }
  targetedEnemy = target;
}

engine::Routine GameManager::SetEnemyIntentions() {
  // References and not plain pointers: the loop waits between enemies, and one of them can be gone
  // by the time its turn comes.
  std::vector<engine::Ref<Enemy>> enemies;
  for (Enemy* enemy : engine::World::FindObjectsOfType<Enemy>()) enemies.emplace_back(enemy);
  for (const auto& enemy : enemies) {
    if (!enemy || enemy->dead) continue;
    // Waits for each enemy to finish before the next starts, so the intentions appear one after
    // another.
    co_await enemy->SetIntention();
  }
}

void GameManager::UpdateTargetMarker() {
  if (!targetTransform) return;
  engine::GameObject* marker = targetTransform->gameObject();
  using Phase = GameFlowManager::BattlePhase;
  const Phase phase = gameFlowManager ? gameFlowManager->battlePhase : Phase::outOfBattle;
  if (phase == Phase::playerTurn) {
    if (targetedEnemy) {
      marker->SetActive(true);
      targetTransform->SetPosition(targetedEnemy->transform()->position() + engine::Vec3{0, 0, -1});
    } else {
      marker->SetActive(false);
      // Without a target the first enemy found is offered to SelectEnemy, which may still pass the
      // target to a blocker and turns the marker on again.
      if (Enemy* first = engine::World::FindObjectOfType<Enemy>()) SelectEnemy(first);
    }
  }
  // These two tests come last on purpose: they overrule the marker that was switched on above for
  // a target that has died or a battle that is over.
  if (targetedEnemy && targetedEnemy->dead) marker->SetActive(false);
  if (phase == Phase::outOfBattle) marker->SetActive(false);
}

void GameManager::NextTurnButton() {
  using Phase = GameFlowManager::BattlePhase;
  GameFlowManager* flow = gameFlowManager.Get();
  // Presses outside the player's turn or while effects are still being worked out are ignored, so
  // a turn can't be ended twice or in the middle of an effect.
  if (!flow || flow->isCheckingEffects || flow->battlePhase != Phase::playerTurn) return;
  DeselectItem();
  if (targetTransform) targetTransform->gameObject()->SetActive(false);
  PlayWhenShown(endTurnButton, kButtonOutState.c_str());
  PlayWhenShown(battleActionButtons, kBattleButtonsOutState.c_str());
  RemoveReorganizeItem();
  const int armour = TalentValue(talent_, cfg::Game::StatsType::Armor, 0);
  // The talent's armour is added to what the player already has, and before EndTurn hands the turn
  // over.
  if (armour > 0 && player && player->stats)
    player->stats->ChangeArmor(static_cast<float>(armour),
                               Item2::Effect::MathematicalType::summative);
  flow->EndTurn();
  TutorialHideClickMe();
}

void GameManager::ScratchButton() {
  using Phase = GameFlowManager::BattlePhase;
  GameFlowManager* flow = gameFlowManager.Get();
  if (!flow || flow->battlePhase != Phase::playerTurn) return;
  if (!targetedEnemy || targetedEnemy->dead) return;
  // A scratch needs at least 1 AP. It runs as a routine on the battle flow's own object, which has
  // to be active for that.
  if (player && player->AP >= 1) {
    TutorialHideClickMe();
    if (flow->gameObject()->activeInHierarchy()) flow->StartRoutine(flow->Scratch());
    return;
  }
  CheckShowUIADEnergy();
  OpenEnergyWindow();
}

void GameManager::CheckShowUIADEnergy() {
  TutorialHideClickMe();
  // With no ad chance left the player gets a message in place of the energy window.
  if (player && player->APAdChance < 1) {
    CreatePopUp(LanguageManager::TextOf(kTextGm15));
    return;
  }
  OpenEnergyWindow();
}

void GameManager::OpenEnergyWindow() {
  // Asks for an open energy window first, so that a second press doesn't stack another on top of
  // it.
  if (IUI* ui = Get<IUI>(); ui && !ui->IsExistUI("Prefabs/UI/UIADEnergy")) ui->OpenUI<UIADEnergy>();
}

namespace {
// Sets the text of the first label on the object or below it.
void SetLabel(engine::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->GetComponentInChildren<engine::Label>()) label->text = text;
}

// The player has the experience for the next level of the character's table, and a demo
// build offers that level.
bool NextLevelReached(const Player* player) {
  if (!player || !player->chosenCharacter) return false;
  const auto& levelUps = player->chosenCharacter->levelUps;
  // The table is indexed by level. With four entries a player of level 2 is measured against entry
  // 3, and one of level 3 has no further entry and can't rise.
  const int next = player->level + 1;
  if (next < 0 || next >= static_cast<int>(levelUps.size())) return false;
  const Character::LevelUp& entry = levelUps[static_cast<size_t>(next)];
  const Singleton* settings = Singleton::Instance();
  if (!entry.demoEnabled && settings && settings->isDemo) return false;
  return player->experience >= entry.xpRequired;
}

// The guided tutorial battles, whose after-battle button reads "gm14b".
bool InGuidedBattle(const engine::Ref<TutorialManager>& tutorial) {
  if (!tutorial) return false;
  const auto step = static_cast<int32_t>(tutorial->tutorialSequence);
  // Goes by the numeric values of the tutorial steps: 14 to 21 and 23 to 27, with 22 left out. A
  // step inserted into the enum before these moves the ranges, and the numbers here have to
  // follow.
  return (step >= 14 && step <= 21) || (step >= 23 && step <= 27);
}
}  // namespace

void GameManager::EndBattle() {
  if (hideDescription) hideDescription();
  // While this is false ShowMap doesn't switch the view, and AfterBattleButton is free to give the
  // battle's loot. It thus keeps the player at the backpack until the loot step is reached.
  buttonPressed = false;
  if (announcementAnimator) {
    announcementAnimator->gameObject()->SetActive(true);
    announcementAnimator->Play(kBigAnnouncementState.c_str(), -1, 0);
    SetLabel(announcementAnimator->gameObject(), LanguageManager::TextOf(kTextGm12));
  }
  SetShown(afterBattleButton, true);
  TutorialHideClickMe();
  // A pending level comes first: its label wins over the guided battle's, and the rotate button
  // stays hidden until AfterBattleButton shows it again.
  if (NextLevelReached(player.Get())) {
    SetShown(rotateButton, false);
    SetLabel(afterBattleButton.Get(), LanguageManager::TextOf(kTextGm13));
    return;
  }
  if (InGuidedBattle(tutorialManager))
    SetLabel(afterBattleButton.Get(), LanguageManager::TextOf(kTextGm14b));
}

void GameManager::EndCombatUI() {
  if (targetTransform) targetTransform->gameObject()->SetActive(false);
  PlayWhenShown(endTurnButton, kButtonOutState.c_str());
  // The button manager takes care of the battle buttons where the scene has one; the other branch
  // does it by hand for scenes without it.
  if (auto* buttons = engine::World::FindObjectOfType<ActionButtonManager>()) {
    buttons->EnableOutOfBattleButtons();
  } else {
    PlayWhenShown(battleActionButtons, kBattleButtonsOutState.c_str());
    SetShown(outOfBattleButtons, true);
  }
  RemoveReorganizeItem();
}

void GameManager::GetSpecialItemsAfterBattle() {
  engine::Transform* parent = itemsParent ? itemsParent->transform() : nullptr;
  // Rewards pass the same validity test as ordinary loot, so a run property can hold back a
  // promised item.
  for (const auto& reward : rewardItems)
    if (reward && TemplateValidToSpawn(reward, false))
      engine::Instantiate(*reward, engine::Vec3{0, 0, -1}, std::nullopt, parent);
  for (const auto& object : objectsToRecover)
    if (object) object->SetActive(true);
  // Cleared so that the next battle doesn't bring the same objects back once more.
  objectsToRecover.clear();
}

// ---- Reorganisations and the loot offer ----

namespace {
void MakeOffered(engine::GameObject* object) {
  auto* movement = object->GetComponent<ItemMovement>();
  if (!movement) return;
  // Marks the item as part of an offer: it remembers its present local place to return to, and the
  // flag is what ItemCanRefresh, RecordItemsOffered and the removal methods look for. Parent and
  // position must be final before this call, or the item returns to the wrong spot.
  movement->outOfInventoryPosition = object->transform()->localPosition();
  movement->outOfInventoryRotation = object->transform()->localRotation();
  movement->returnsToOutOfInventoryPosition = true;
}

}  // namespace

// Handles one thing per press, in this order: a pending level, the tutorial's way out, then the
// loot. A press during a level-up is ignored, and a pending level ends the call, so the loot waits
// for a later press.
void GameManager::AfterBattleButton() {
  if (LevelUpManager* levelUp = GetLevelUpManager(); levelUp && levelUp->levelingUp) return;
  SetShown(rotateButton, true);
  if (OfferPendingLevelUp()) return;
  // Guided battles give no loot; the player is pointed to the map instead.
  if (InGuidedBattle(tutorialManager)) {
    ClearLevelUp();
    SetShown(outOfBattleButtons, true);
    if (tutorialManager) tutorialManager->ShowMapTip();
    return;
  }
  // Stops a second press from giving the loot again.
  if (buttonPressed) return;
  ClearLevelUp();
  // The offer is made before the gold, the mana and the special rewards, so RecordItemsOffered
  // runs before those exist.
  StartLimitedItemGetPeriod();
  SpawnGoldAndMana();
  GetSpecialItemsAfterBattle();
  ConsiderReplaceAllRunType();
  SetShown(outOfBattleButtons, true);
  SetInventoryDepth(10, true);
}

bool GameManager::IsRelicFloor() const {
  // The property against relics wins over both the boss floor and the testing switch.
  if (RunTypeManager::CheckForRunProperty(Kind::noRelics)) return false;
  const TutorialManager* testing = TutorialManager::Testing();
  return (dungeonLevel && dungeonLevel->currentFloor == DungeonLevel::Floor::boss) ||
         (testing && testing->getRelics);
}

void GameManager::StartLimitedItemGetPeriod() {
  // The offer is laid out where an item's card would lie over it.
  if (hideDescription) hideDescription();
  numOfItemAllowedToTakeChance = 1;
  using Stat = cfg::Game::StatsType;
  if (IsRelicFloor()) {
    // A boss offers three relics of which one may be taken, unless a talent changes the number.
    numOfItemsAllowedToTake = TalentValue(talent_, Stat::ItemToken, 1);
    SpawnRelics(3);
  } else {
    // The chest property goes before the store property. If a property is set but its template is
    // missing, the ordinary offer below is made.
    std::shared_ptr<engine::Template> replacement =
        RunTypeManager::CheckForRunProperty(Kind::replaceItemGetWithChest)   ? chest
        : RunTypeManager::CheckForRunProperty(Kind::replaceItemGetWithStore) ? store
                                                                             : nullptr;
    if (replacement) {
      engine::Transform* parent = player ? player->transform()->parent() : nullptr;
      engine::GameObject* made =
          engine::Instantiate(*replacement, std::nullopt, std::nullopt, parent);
      if (made) {
        // The replacement stands beside the player's object under the same parent and keeps its
        // template's height; just x and depth are set. The method then ends without starting an
        // item selection.
        const engine::Vec3 local = made->transform()->localPosition();
        const float x = spawnPosition ? spawnPosition->position().x : 0;
        made->transform()->SetLocalPosition({x, local.y, -2.5f});
      }
      return;
    }
    // Seven items are laid out and three may be taken before talents; an extra-item property with
    // value 1 makes it four.
    numOfItemsAllowedToTake = TalentValue(talent_, Stat::ItemToken, 3);
    if (auto extra = RunTypeManager::CheckForRunProperty(Kind::getExtraItem))
      numOfItemsAllowedToTake += extra->value;
    CreateItemsToLimitedPeriod(7, 0);
  }
  limitedItemReorganize = true;
  // A change of 0 leaves the number alone but brings the tip text and the chest's lid up to date
  // with it.
  ChangeItemsAllowedToTake(0);
  ShowFinishedButton(true, "");
  ShowRefreshedButton(ERefreshpropBtnType::ENormal);
  RecordItemsOffered();
}

void GameManager::RecordItemsOffered() {
  if (!analyticsManager) return;
  // Goes by the offer flag, so it has to run after the items were laid out and marked.
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    if (movement->returnsToOutOfInventoryPosition)
      if (Item2* item = movement->gameObject()->GetComponent<Item2>())
        analyticsManager->AddItem("itemsOffered",
                                  Item2::GetDisplayName(item->gameObject()->name()));
}

std::vector<engine::GameObject*> GameManager::CreateItemsToLimitedPeriod(int count,
                                                                         int uncommonMore) {
  // The 1 is the bonus on the rarity roll, which makes it run from 1 to 100. The items of raised
  // rarity come after these and so take the last places.
  std::vector<engine::GameObject*> items = GetItems({0, 0}, count, 1, 0, false);
  for (engine::GameObject* more : GetItemsUncommonMore({0, 0}, uncommonMore, false))
    items.push_back(more);
  LayOutOffer(items);
  return items;
}

std::vector<engine::GameObject*> GameManager::CreateItemsToLimitedPeriod(
    int count, const std::vector<Item2::Rarity>& specialRarities) {
  std::vector<engine::GameObject*> items = GetItems({0, 0}, count, 1, 0, false);
  for (engine::GameObject* more : GetItemsUncommonMore({0, 0}, specialRarities, false))
    items.push_back(more);
  LayOutOffer(items);
  return items;
}

void GameManager::LayOutOffer(const std::vector<engine::GameObject*>& items) {
  // Tries the scene's own parents first and the object tagged "ItemParent" last; with none of them
  // the items stay without a parent.
  engine::Transform* parent = inventoryItemsParent ? inventoryItemsParent.Get()
                              : itemsParent        ? itemsParent->transform()
                                                   : nullptr;
  if (!parent)
    if (engine::GameObject* tagged = engine::World::FindWithTag("ItemParent"))
      parent = tagged->transform();
  // Missing items were never made; only the made ones take places.
  for (size_t i = 0; i < items.size(); ++i) {
    // The first three stand at x -2, 0 and 2 in the upper row, the next four at -3, -1, 1 and 3 in
    // the lower one. Seven items fill both rows; more would run on to the right.
    const float k = static_cast<float>(i);
    const engine::Vec3 at =
        i < 3 ? engine::Vec3{2 * k - 2, 6, 0} : engine::Vec3{2 * k - 9, 4.5f, 0};
    engine::GameObject* item = items[i];
    // The parent is set before the world position, and MakeOffered comes last because it stores
    // the local position that results from both.
    item->transform()->SetParent(parent);
    item->transform()->SetPosition(at);
    MakeOffered(item);
  }
}

std::vector<engine::GameObject*> GameManager::SpawnRelics(int count) {
  // The names of the relics now in the scene, wherever they lie. Leaving these out keeps the
  // player from being offered a relic that is already there.
  std::vector<std::string> present;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (Contains(item->itemType, Item2::ItemType::Relic))
      present.push_back(Item2::GetDisplayName(item->gameObject()->name()));
  std::vector<std::shared_ptr<engine::Template>> candidates;
  for (const auto& relic : relics)
    if (!Contains(present, Item2::GetDisplayName(relic->name())) &&
        TemplateValidToSpawn(relic, false))
      candidates.push_back(relic);
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const auto pick =
        static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
    engine::GameObject* relic = engine::Instantiate(*candidates[pick], engine::Vec3{0, 0, 0}, 0.f);
    // Taken out before the test for null, so a relic isn't drawn twice and a template that fails
    // isn't tried again. When the candidates run out, fewer than `count` are made.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    if (!relic) continue;
    relic->transform()->SetPosition({2 * static_cast<float>(i) - 2, 5, 0});
    MakeOffered(relic);
    made.push_back(relic);
  }
  return made;
}

void GameManager::SpawnGoldAndMana() {
  engine::Transform* parent = itemsParent ? itemsParent->transform() : nullptr;
  if (goldPrefab) {
    // Gives 2 or 3, as the upper end is left out.
    int amount = engine::Random::Range(2, 4);
    if (engine::Random::Range(0, 100) < TalentValue(talent_, cfg::Game::StatsType::Drop, 0))
      amount += 1;
    // The bonus is a percentage on top. With a value of 50, 2 becomes 3, and 3 becomes 4.5, which
    // is rounded to the even 4.
    if (auto more = RunTypeManager::CheckForRunProperty(Kind::increaseGold))
      amount = engine::RoundToEven(static_cast<float>(amount) *
                                   static_cast<float>(more->value + 100) / 100);
    engine::GameObject* pile = engine::Instantiate(*goldPrefab, engine::Vec3{0, 0, 0}, 0.f, parent);
    // Sets the amount directly instead of adding to it, before the pile's own start-up can join it
    // to the player's gold.
    if (auto* stack = pile ? pile->GetComponent<StackableItem>() : nullptr) stack->amount = amount;
  } else {
    engine::Log::Warn("GameManager: there is no gold template; the battle gives no gold");
  }

  // The chance of a stone grows with each battle that gave none: from a counter of 5 it is 1 in 5,
  // then 1 in 4, 1 in 3 and 1 in 2, and at 1 it is certain. A stone comes at the latest in the
  // fifth battle after the last.
  const int r = turnsSinceStone > 1 ? engine::Random::Range(0, turnsSinceStone) : 0;
  if (r != 0) {
    --turnsSinceStone;
  } else {
    turnsSinceStone = 5;
    std::shared_ptr<engine::Template> stone = manaPrefab;
    // From floor 6 on the stone is huge one time in three and large otherwise; on floors 3 to 5 it
    // is large one time in three and ordinary otherwise. Below floor 3 it is the ordinary one.
    if (floor_ >= 6)
      stone = engine::Random::Range(0, 3) == 0 ? hugeManaPrefab : largeManaPrefab;
    else if (floor_ >= 3)
      stone = engine::Random::Range(0, 3) == 0 ? largeManaPrefab : manaPrefab;
    if (stone)
      engine::Instantiate(*stone, engine::Vec3{0, 0, 0}, 0.f, parent);
    else
      engine::Log::Warn("GameManager: there is no mana stone template; no stone is made");
  }
  if (ItemMovementManager* movement = ItemMovementManager::Find())
    movement->CheckForMovementPublic();
  if (gameObject()->activeInHierarchy()) StartRoutine(MoveItems({0, 0}));
}

void GameManager::FinishLimitedItemSelection() {
  // The untaken items leave first, while the offer flag still tells them from the rest.
  RemoveItemsFromLimitedItemGetPeriod();
  limitedItemReorganize = false;
  numOfItemsAllowedToTake = 0;
  // Null stands for the scene's own prompt panel, which glides to a height of 1500, well above its
  // resting place.
  if (gameObject()->activeInHierarchy()) StartRoutine(HidePromptText(nullptr, 1500));
  if (IsShown(finishReorganizingButton)) {
    PlayOnFinishButton(kButtonOutState.c_str());
    PlayWhenShown(skipReorganizingButton, kButtonOutState.c_str());
    if (refreshPropsADButton)
      if (auto* animator = refreshPropsADButton->GetComponent<engine::Animator>())
        animator->Play(kButtonOutState.c_str());
  }
}

namespace {
// An untaken offer leaves: recorded as rejected and gone with its delayed destruction; its
// object goes at the end of this frame, so a later search never counts it again.
void RejectOffer(ItemMovement* movement, AnalyticsManager* record) {
  if (record)
    if (Item2* item = movement->gameObject()->GetComponent<Item2>())
      record->AddItem("itemsRejected", Item2::GetDisplayName(item->gameObject()->name()));
  movement->DelayDestroy();
  engine::Destroy(movement->gameObject());
}
}  // namespace

int GameManager::RemoveItemsFromLimitedItemGetPeriod() {
  int removed = 0;
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>()) {
    // Lying outside the grid with the flag set means offered and not taken. For the others the
    // flag is cleared, so an item the player took is no longer seen as part of an offer later on.
    if (!movement->inGrid && movement->returnsToOutOfInventoryPosition) {
      RejectOffer(movement, analyticsManager.Get());
      ++removed;
    } else {
      movement->returnsToOutOfInventoryPosition = false;
    }
  }
  return removed;
}

// Unlike RemoveItemsFromLimitedItemGetPeriod it leaves the flags of the other items alone, because
// the offer goes on after a refresh. After a box it takes the box's items instead of the flagged
// ones.
int GameManager::RemoveItemsFromLimitedItemGetPeriodOfRefresh() {
  int removed = 0;
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    if (ItemCanRefresh(movement)) {
      RejectOffer(movement, analyticsManager.Get());
      ++removed;
    }
  return removed;
}

void GameManager::RemoveItemsOutsideGrid2() {
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>()) {
    Item2* item = movement->gameObject()->GetComponent<Item2>();
    if (ItemCanRefresh(movement)) {
      if (movement->spriteRenderer)
        AddParticles(movement->transform()->position() + engine::Vec3{0, 0, -1},
                     movement->spriteRenderer.Get(), nullptr);
      engine::Destroy(movement->gameObject());
    } else if (item) {
      item->isForSale = false;
      item->cost = item->originalCost;
    }
  }
}

int GameManager::CurrentHighestRarity() {
  // An empty backpack gives 0, the same as one with nothing above the lowest value.
  int highest = 0;
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    if (movement->inGrid)
      if (Item2* item = movement->gameObject()->GetComponent<Item2>())
        highest = std::max(highest, static_cast<int>(item->rarity));
  return highest;
}

std::vector<Item2::Rarity> GameManager::GetCurrentRefreshRarities() {
  // One raised item per refresh: Legendary if the backpack already holds something Rare or better,
  // otherwise Rare. The callers count on exactly one entry and therefore ask for n - 1 ordinary
  // items.
  return {CurrentHighestRarity() >= static_cast<int>(Item2::Rarity::Rare) ? Item2::Rarity::Legendary
                                                                          : Item2::Rarity::Rare};
}

void GameManager::OnRefreshPropSuc() {
  ShowInventory();
  // The relics being replaced are counted before they go.
  int relicsReplaced = 0;
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    if (ItemCanRefresh(movement))
      if (Item2* item = movement->gameObject()->GetComponent<Item2>())
        if (Contains(item->itemType, Item2::ItemType::Relic)) ++relicsReplaced;
  const bool relicFloor = IsRelicFloor();
  const int n = RemoveItemsFromLimitedItemGetPeriodOfRefresh();
  // With nothing to replace the refresh ends here and makes no new items.
  if (n == 0) return;
  RemoveItemsOutsideGrid2();
  // Five removed items come back as four ordinary ones and one of raised rarity, both here and in
  // the ordinary offer. Relics are replaced one for one, or fewer if the candidates run out.
  if (BtnRefrehPropType == ERefreshpropBtnType::ESimpleBox) {
    if (Chest* box = engine::World::FindObjectOfType<Chest>())
      box->SpawnBoxItems(n - 1, GetCurrentRefreshRarities());
    else
      engine::Log::Warn("GameManager: no chest in the scene makes the refreshed box items");
  } else if (relicFloor) {
    SpawnRelics(relicsReplaced);
  } else {
    CreateItemsToLimitedPeriod(n - 1, GetCurrentRefreshRarities());
  }
  SetInventoryDepth(10, true);
  SetShown(refreshPropsADButton, true);
}

void GameManager::StartSimpleLimitedItemGetPeriod(int numToGet, bool standardAfter,
                                                  bool /*showRefresh*/) {
  // Sets the number outright and makes no items itself, so the caller has to have laid out and
  // marked them before; RecordItemsOffered at the end looks for them.
  numOfItemsAllowedToTake = numToGet;
  limitedItemReorganize = true;
  ChangeItemsAllowedToTake(0);
  standardSpawnAfter = standardAfter;
  ShowFinishedButton(true, "");
  ShowRefreshedButton(ERefreshpropBtnType::ENormal);
  if (gameObject()->activeInHierarchy()) StartRoutine(ShowPromptText());
  RecordItemsOffered();
}

void GameManager::ChangeItemsAllowedToTake(int num) {
  if (finishTipText) {
    finishTipText->gameObject()->SetActive(true);
    if (LanguageManager* lm = LanguageManager::main()) lm->SetFont(finishTipText->transform());
  }
  // `num` is a change and not a new total: from 3, -1 leaves 2 and the tip "Take 2 items". The
  // count isn't held at 0; everything below 1 reads as nothing left to take and closes the lid.
  numOfItemsAllowedToTake += num;
  const int n = numOfItemsAllowedToTake;
  if (finishTipText)
    finishTipText->text = n < 1    ? std::string("Can't take more")
                          : n == 1 ? LanguageManager::TextOf(kTextGm11)
                                   : "Take " + std::to_string(n) + " items";
  if (auto* lid = engine::World::FindObjectOfType<ChestForLimitedItemGet>())
    lid->chestState = n < 1 ? ChestForLimitedItemGet::ChestState::close
                            : ChestForLimitedItemGet::ChestState::open;
}

// ---- Screen ----
// TODO(prompt work): the on-screen effects below need the prompt panel, pop-up and tutorial
// objects of the game screen.

void GameManager::Announcement(const std::string& text) {
  if (!announcementAnimator) return;
  announcementAnimator->gameObject()->SetActive(true);
  announcementAnimator->Play(kAnnouncementBeginState.c_str(), -1, 0);
  SetLabel(announcementAnimator->gameObject(), text);
}

void GameManager::CreatePopUp(const std::string& text) {
  // The window places itself at a fixed spot, so the point only has to be the pointer's.
  CreatePopUp(text, engine::Input::pointerPosition(), 1);
}

void GameManager::CreatePopUp(const std::string& text, engine::Vec2 localPoint) {
  CreatePopUp(text, localPoint, 1);
}

void GameManager::CreatePopUp(const std::string& text, engine::Vec2 localPoint, float speed) {
  IUI* ui = Get<IUI>();
  if (!ui) {
    engine::Log::Info("GameManager: no window manager runs; the pop-up \"" + text +
                      "\" is not shown");
    return;
  }
  // By name: the window's class lies above this library, and the window manager attaches it.
  engine::UIOpenParams params;
  params.name = kPopupWindow.c_str();
  // The window reads its arguments by place and exact type: a std::string, a Vec2 and a float.
  // std::any doesn't convert, so passing a double for the speed would fail on the other side.
  ui->OpenWindow(std::move(params), {std::any(text), std::any(localPoint), std::any(speed)});
}

void GameManager::CreatePopUpWorld(const std::string& text, engine::Vec2 worldPoint) {
  // Pop-ups are placed in the canvas's local space, so the world point is converted when a canvas
  // is found and goes through unchanged otherwise.
  engine::Vec2 point = worldPoint;
  if (engine::GameObject* canvas = engine::World::FindWithTag("UI Canvas")) {
    const engine::Vec3 local =
        canvas->transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    point = {local.x, local.y};
  }
  CreatePopUp(text, point, 1);
}

engine::GameObject* GameManager::GetEventParent() {
  IUI* ui = Get<IUI>();
  if (!ui) {
    engine::Log::Warn("GameManager: no window manager runs; a room event has no window to go in");
    return nullptr;
  }
  // By name: the window's class lies above this library, and the window manager attaches it.
  // An open event window takes the next panel too.
  std::vector<uint64_t> open = ui->FindUI(kEventWindowName);
  // An id of 0 stands for no window, both when none is open and when the opening failed.
  uint64_t id = open.empty() ? 0 : open.front();
  if (id == 0) {
    engine::UIOpenParams params;
    params.name = kEventWindow.c_str();
    id = ui->OpenWindow(std::move(params), {});
  }
  // A window's id is its root's instance id; the root hosts the window's script.
  if (id != 0)
    for (engine::ScriptHost* host : engine::World::FindObjectsOfType<engine::ScriptHost>(true))
      if (host->gameObject()->InstanceId() == id) return host->gameObject();
  engine::Log::Warn("GameManager: the event window did not open; the room event is not shown");
  return nullptr;
}

engine::Routine GameManager::HidePromptText(engine::Ref<engine::Transform> t, float destY) {
  // Hiding is the same glide as showing, just with a destination out of the way.
  co_await ShowPromptText(std::move(t), destY);
}

// ---- The two views ----

void GameManager::ShowInventory() {
  // While the run is being saved or loaded, at the two early tutorial steps and during travel, the
  // view stays as it is.
  if (saveManager && saveManager->isSavingOrLoading) return;
  if (AtTutorialStep(tutorialManager, TutorialManager::TutorialSequence::openingMessage) ||
      AtTutorialStep(tutorialManager, TutorialManager::TutorialSequence::moveToChest))
    return;
  if (travelling) return;
  if (analysis_) analysis_->TutorialEvent("Click_Map_1");

  using Phase = GameFlowManager::BattlePhase;
  const Phase phase = gameFlowManager ? gameFlowManager->battlePhase : Phase::outOfBattle;
  if (phase != Phase::outOfBattle) {
    if (playerAnimator) playerAnimator->Play(kPlayerIdleState);
    // In a battle the controls come back on the player's turn alone; during the enemies' turn the
    // backpack opens without them.
    if (phase == Phase::playerTurn && !dead) ShowBattleControls();
  } else if (playerAnimator) {
    playerAnimator->Play(kPlayerSearchPackState);
  }
  // Brings back what CheckHideInventoryBtns put away when the map was opened.
  CheckShowInventoryBtns();

  // The backpack's fade starts from where the last fade left it: the frame's first sprite, or
  // the backpack view's in a scene without a frame.
  float backpackAlpha = 0;
  engine::GameObject* faded = nullptr;
  if (auto* frame = engine::World::FindObjectOfType<ModularBackpack>())
    faded = frame->gameObject();
  else if (inventoryTransform)
    faded = inventoryTransform->gameObject();
  if (faded)
    if (auto* sprite = faded->GetComponentInChildren<engine::SpriteRenderer>())
      backpackAlpha = sprite->color.a;
  const engine::Vec3 inventoryAt =
      inventoryTransform ? inventoryTransform->position() : engine::Vec3{};
  const engine::Vec3 mapAt = mapTransform ? mapTransform->position() : engine::Vec3{};
  // The backpack slides to the middle and the map is parked on the right. The backpack's fade
  // starts from its present alpha, so turning back in the middle of a fade doesn't make it jump.
  SwitchViews({{0, inventoryStartPosition.y, inventoryAt.z}, 0.25f, backpackAlpha, 1},
              {{kParkedViewX, mapAt.y, mapAt.z}, 0.35f, 1, 0});
  viewingTop = ViewingTop::inventory;

  // Restores the buttons ShowMap had hidden. The end-turn button returns on the player's turn, or
  // if it was shown before and the battle still goes on; a battle that ended meanwhile keeps it
  // hidden. The rotate button always returns outside battle.
  if (mapClicked) {
    mapClicked = false;
    SetShown(rotateButton, preRotateStatus || phase == Phase::outOfBattle);
    SetShown(endTurnButton,
             phase == Phase::playerTurn || (preEndStatus && phase != Phase::outOfBattle));
    SetShown(sellReorganizingAnimation, preSellStatus);
  }
}

void GameManager::ShowBattleControls() {
  ShowAndPlay(endTurnButton, kButtonInState.c_str());
  ShowAndPlay(battleActionButtons, kBattleButtonsInState.c_str());
  if (reorgnizeItem) ShowAndPlay(reorganizePrompt, kReorganizeInState.c_str());
}

void GameManager::ShowMap() {
  using Step = TutorialManager::TutorialSequence;
  TutorialHideClickMe();
  if (tutorialManager) tutorialManager->HideMapTip();
  HideTutorialText();
  if (analysis_) analysis_->TutorialEvent("Click_Map_1");
  // The states are remembered on the first press only. On a second press the buttons are already
  // hidden, and saving again would overwrite what ShowInventory needs to bring them back.
  if (!mapClicked) {
    mapClicked = true;
    preRotateStatus = IsShown(rotateButton);
    preEndStatus = IsShown(endTurnButton);
    preSellStatus = IsShown(sellReorganizingAnimation);
  }
  SetShown(endTurnButton, false);
  SetShown(rotateButton, false);
  SetShown(sellReorganizingAnimation, false);

  if (CR8Manager* cr8 = GetCR8Manager(); cr8 && cr8->isRunning) return;
  if (saveManager && saveManager->isSavingOrLoading) return;
  if (LevelUpManager* levelUp = GetLevelUpManager(); levelUp && levelUp->levelingUp) return;
  if (AtTutorialStep(tutorialManager, Step::organizeChest)) return;
  if (AtTutorialStep(tutorialManager, Step::openMap2))
    tutorialManager->tutorialSequence = Step::moveToDoor;
  else if (AtTutorialStep(tutorialManager, Step::openMap))
    tutorialManager->tutorialSequence = Step::moveToCombat;
  // Until the after-battle step is done buttonPressed is false and the map stays closed, so the
  // player can't walk off before the loot.
  if (travelling || !buttonPressed) return;
  if (AtTutorialStep(tutorialManager, Step::toteChestOpen)) return;
  if (RandomEventMaster::IsOpen() && AtTutorialStep(tutorialManager, Step::trulyDone)) return;

  PlayWhenShown(endTurnButton, kButtonOutState.c_str());
  PlayWhenShown(battleActionButtons, kBattleButtonsOutState.c_str());
  PlayWhenShown(reorganizePrompt, kReorganizeOutState.c_str());
  CheckHideInventoryBtns();
  // The token is put in a room and its reachable events are worked out before the map slides in,
  // so the map appears up to date.
  if (DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>()) {
    token->MoveToClosestRoom();
    token->FindReachableEvents();
  }
  const engine::Vec3 inventoryAt =
      inventoryTransform ? inventoryTransform->position() : engine::Vec3{};
  const engine::Vec3 mapAt = mapTransform ? mapTransform->position() : engine::Vec3{};
  // The mirror image of ShowInventory: the backpack is parked on the left and the map comes to the
  // middle.
  SwitchViews({{-kParkedViewX, inventoryAt.y, inventoryAt.z}, 0.35f, 1, 0},
              {{0, mapAt.y, mapAt.z}, 0.25f, 0, 1});
  viewingTop = ViewingTop::map;

  // The figure may have appeared after the first frame, so its animator is looked for once more
  // when none is held.
  if (!playerAnimator && player)
    if (auto* animator = player->gameObject()->GetComponentInChildren<engine::Animator>())
      playerAnimator = animator;
  if (playerAnimator) playerAnimator->Play(kPlayerReadMapState);
}

void GameManager::SwitchViews(const ViewMove& inventory, const ViewMove& map) {
  // A routine can't start on an inactive object; the views then stay where they are.
  if (!gameObject()->activeInHierarchy()) return;
  // Fades take 0.25 s whatever the slide's time.
  constexpr float kFadeTime = 0.25f;
  // Each view gets two routines that run side by side, one for the slide and one for the fade. A
  // scene that lacks one of the views still moves the other.
  if (inventoryTransform) {
    StartRoutine(MoveOverTime(inventoryTransform, inventory.dest, inventory.time));
    StartRoutine(
        SetAlphaOverTime(inventoryTransform, inventory.alphaFrom, inventory.alphaTo, kFadeTime));
  }
  if (mapTransform) {
    StartRoutine(MoveOverTime(mapTransform, map.dest, map.time));
    StartRoutine(SetAlphaOverTime(mapTransform, map.alphaFrom, map.alphaTo, kFadeTime));
  }
}

engine::Routine GameManager::MoveOverTime(engine::Ref<engine::Transform> trans, engine::Vec3 dest,
                                          float time) {
  if (!trans) co_return;
  const engine::Vec3 start = trans->position();
  const float distance = engine::Vec2{dest.x - start.x, dest.y - start.y}.Length();
  // A constant speed worked out from the start: 25 units in 0.25 s are 100 per second, or 2 units
  // in a frame of 0.02 s. With a time of 0 the first check below puts the object in place at once.
  const float speed = time > 0 ? distance / time : 0;
  float elapsed = 0;
  while (trans) {
    if (elapsed >= time) {
      // Places it exactly, whatever the frame times added up to.
      trans->SetPosition(dest);
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    const engine::Vec3 at = trans->position();
    const engine::Vec3 toDest = dest - at;
    const float left = toDest.Length();
    const float step = speed * engine::Time::deltaTime();
    // The test against the step prevents overshooting, and it also avoids a division by zero when
    // the object is already there.
    trans->SetPosition(left <= step ? dest : at + toDest * (step / left));
    co_await engine::NextFrame{};
  }
}

engine::Routine GameManager::SetAlphaOverTime(engine::Ref<engine::Transform> trans,
                                              float alphaStart, float alphaDest, float time) {
  if (!trans) co_return;
  // Collected once at the start and held as references: a sprite destroyed during the fade is
  // skipped, and one added later isn't faded.
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  for (auto* sprite : trans->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    sprites.emplace_back(sprite);
  auto setAlpha = [&sprites](float alpha) {
    for (const auto& sprite : sprites)
      if (sprite) sprite->color.a = alpha;
  };
  float elapsed = 0;
  while (elapsed < time) {
    // From 0 to 1 over 0.25 s the alpha is 0.4 after 0.1 s.
    setAlpha(alphaStart + (alphaDest - alphaStart) * std::clamp(elapsed / time, 0.f, 1.f));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop ends before it reaches the full value, so the last step is set here.
  setAlpha(alphaDest);
}

void GameManager::SetInventoryDepth(int sortingOrder, bool showMask) {
  // Gives everything drawn under the backpack view the same order, so differences in order between
  // its parts are lost. Items under another parent aren't touched.
  if (engine::Transform* inventory = inventoryTransform.Get()) {
    engine::GameObject& root = *inventory->gameObject();
    for (auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>())
      sprite->sortingOrder = sortingOrder;
    for (auto* particles : root.GetComponentsInChildren<engine::ParticleSystem>())
      particles->renderer.sortingOrder = sortingOrder;
    for (auto* text : root.GetComponentsInChildren<engine::WorldLabel>())
      text->sortingOrder = sortingOrder;
  }
  if (showMask)
    InventoryMask::Show();
  else
    InventoryMask::Hide();
}

void GameManager::PlayOnFinishButton(const char* state) {
  if (!IsShown(finishReorganizingButton)) return;
  // The animator is on the face, so that its out state takes the face and the tip under it away.
  if (auto* animator = finishReorganizingButton->GetComponentInChildren<engine::Animator>())
    animator->Play(state);
}

void GameManager::CheckHideInventoryBtns() {
  // The numbers stand for the buttons: 0 the finish button's face, 1 the refresh button, 2 the
  // rotate button. Those that were visible are noted, so the return shows the same set and not
  // more.
  btnsIdState_.clear();
  if (engine::GameObject* face = FinishButtonFace(finishReorganizingButton);
      face && face->activeInHierarchy()) {
    btnsIdState_.push_back(0);
    // Hides the face and not the button, so IsShown still reports the finish button as shown and
    // FinishLimitedItemSelection can play its out state.
    face->SetActive(false);
  }
  if (IsShown(refreshPropsADButton)) {
    btnsIdState_.push_back(1);
    refreshPropsADButton->SetActive(false);
  }
  if (IsShown(rotateButton)) {
    btnsIdState_.push_back(2);
    rotateButton->SetActive(false);
  }
}

void GameManager::CheckShowInventoryBtns() {
  for (int32_t id : btnsIdState_) {
    if (id == 2) SetShown(rotateButton, true);
    if (id == 1) ShowRefreshedButton(ERefreshpropBtnType::ENormal);
    if (id == 0)
      if (engine::GameObject* face = FinishButtonFace(finishReorganizingButton))
        face->SetActive(true);
  }
  // Emptied after use, so a second call without the map in between shows nothing again.
  btnsIdState_.clear();
}

void GameManager::SetBrightness() {
  const Singleton* settings = Singleton::Instance();
  if (globalLight && settings) globalLight->intensity = settings->brightness;
}

LevelUpManager* GameManager::GetLevelUpManager() {
  // The found manager is kept and searched for again when the reference is empty, for instance
  // after the object was destroyed.
  if (!levelUpManager_) levelUpManager_ = engine::World::FindObjectOfType<LevelUpManager>();
  return levelUpManager_.Get();
}

void GameManager::SetLevelUpManager(LevelUpManager* levelUpManager) {
  levelUpManager_ = levelUpManager;
}

namespace {
// Screens at least this much taller than wide rest the prompt higher.
constexpr float kTallScreenRatio = 2.1f;

bool TallScreen() {
  const int w = engine::Screen::deviceWidth();
  // Guards the division when no screen size is known. A screen of 1080 by 2400 has a ratio of
  // about 2.2 and counts as tall; 1080 by 1920 has about 1.8 and doesn't.
  if (w <= 0) return false;
  return static_cast<float>(engine::Screen::deviceHeight()) / static_cast<float>(w) >=
         kTallScreenRatio;
}
}  // namespace

float GameManager::PromptRestingHeight() { return TallScreen() ? 770.f : 670.f; }

engine::Routine GameManager::ShowPromptText() {
  co_await ShowPromptText(promptTrans, PromptRestingHeight());
}

engine::Routine GameManager::ShowPromptText(engine::Ref<engine::Transform> t) {
  co_await ShowPromptText(std::move(t), PromptRestingHeight());
}

engine::Routine GameManager::ShowPromptTextForFit(engine::Ref<engine::Transform> t, float desY) {
  // Adds the same 100 by which the two resting heights differ, for callers that bring their own
  // height.
  co_await ShowPromptText(std::move(t), TallScreen() ? desY + 100 : desY);
}

engine::Routine GameManager::ShowPromptText(engine::Ref<engine::Transform> t, float destY) {
  // A null panel means the scene's own prompt, which is how FinishLimitedItemSelection calls it.
  if (!t) t = promptTrans;
  if (!t) co_return;
  if (promptText)
    if (auto* rect = promptText->gameObject()->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, PromptTextY});
  const engine::Vec2 target{0, destY};
  float p = 0;
  while (true) {
    // Looked up again after each frame, as the panel can be destroyed while the routine waits.
    auto* panel = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!panel) co_return;
    if (p >= 1) {
      panel->SetAnchoredPosition(target);
      co_return;
    }
    // Reaches 1 after about half a second, and then the panel is set exactly on the target.
    p += 2 * engine::Time::deltaTime();
    const engine::Vec2 at = panel->anchoredPosition();
    const float f = std::clamp(p, 0.f, 1.f);
    // The share is taken of what is left and grows each frame, so the glide ends softly. With
    // frames of 0.1 s the shares are 0.2 and 0.4, which leaves 0.8 x 0.6 = 0.48 of the way after
    // two frames.
    panel->SetAnchoredPosition(at + (target - at) * f);
    co_await engine::NextFrame{};
  }
}

void GameManager::PlayPromptText(const std::string& text) {
  if (promptText) promptText->text = Card::HighlightMarks(text);
  // The text is set even when this object is inactive; just the glide needs an active one.
  if (gameObject()->activeInHierarchy()) StartRoutine(ShowPromptText());
}

engine::Routine GameManager::DisableGameObjectAfterTime(engine::Ref<engine::GameObject> obj,
                                                        bool onOrOff, float time) {
  co_await engine::WaitSeconds{time};
  // Sets the state given in `onOrOff`, so it can switch on as well as off. The object may have
  // gone during the wait.
  if (obj) obj->SetActive(onOrOff);
}

void GameManager::ZonePlaylist::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "zones", zones);
}

void GameManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  using engine::Field;
  Field(v, "floorsPerLevel", floorsPerLevel);
  Field(v, "itemsParent", itemsParent);
  Field(v, "player", player);
  Field(v, "promptText", promptText);
  Field(v, "tutorialText", tutorialText);
  Field(v, "finishTipText", finishTipText);
  Field(v, "rotateButton", rotateButton);
  Field(v, "endTurnButton", endTurnButton);
  Field(v, "mapButton", mapButton);
  Field(v, "battleActionButtons", battleActionButtons);
  Field(v, "outOfBattleButtons", outOfBattleButtons);
  Field(v, "stopActionButton", stopActionButton);
  Field(v, "spawnPosition", spawnPosition);
  Field(v, "carvingSummonParticles", carvingSummonParticles);
  Field(v, "standardItemMaterial", standardItemMaterial);
  Field(v, "outlineItemMaterial", outlineItemMaterial);
  Field(v, "inventoryTransform", inventoryTransform);
  Field(v, "upperLeft", upperLeft);
  Field(v, "textAmountPrefab", textAmountPrefab);
  Field(v, "inventoryButton", inventoryButton);
  Field(v, "afterBattleButton", afterBattleButton);
  Field(v, "retryButton", retryButton);
  Field(v, "mainmenuButton", mainmenuButton);
  Field(v, "finishReorganizingButton", finishReorganizingButton);
  Field(v, "skipReorganizingButton", skipReorganizingButton);
  Field(v, "reorganizePrompt", reorganizePrompt);
  Field(v, "refreshPropsADButton", refreshPropsADButton);
  Field(v, "skipReorganizeADButton", skipReorganizeADButton);
  Field(v, "sellReorganizingAnimation", sellReorganizingAnimation);
  Field(v, "mapTransform", mapTransform);
  Field(v, "playerTransform", playerTransform);
  Field(v, "combatVisualTransform", combatVisualTransform);
  Field(v, "inventoryItemsParent", inventoryItemsParent);
  Field(v, "targetTransform", targetTransform);
  Field(v, "promptTrans", promptTrans);
  Field(v, "tutorialText2", tutorialText2);
  Field(v, "floorText", floorText);
  Field(v, "levelTransition", levelTransition);
  Field(v, "levelName", levelName);
  Field(v, "levelPart", levelPart);
  Field(v, "announcementAnimator", announcementAnimator);
  Field(v, "fadeOut", fadeOut);
  Field(v, "globalLight", globalLight);
  Field(v, "backgroundColorSquareRenderer", backgroundColorSquareRenderer);
  Field(v, "carvingSpacerForTote", carvingSpacerForTote);
  Field(v, "goldPrefab", goldPrefab);
  // Checked while reading, right after the field itself, so a bad gold template is reported
  // against its field at load and not found later through wrong amounts.
  if (v.IsReading() && goldPrefab)
    if (const std::string problem = GoldTemplateProblem(*goldPrefab); !problem.empty())
      v.Error("goldPrefab", problem);
  Field(v, "manaPrefab", manaPrefab);
  Field(v, "largeManaPrefab", largeManaPrefab);
  Field(v, "hugeManaPrefab", hugeManaPrefab);
  Field(v, "itemDestroyParticlePrefab", itemDestroyParticlePrefab);
  Field(v, "chest", chest);
  Field(v, "store", store);
  Field(v, "zonesPlayList", zonesPlayList);
  Field(v, "itemCatalogue", itemCatalogue);
  Field(v, "inventoryPhase", inventoryPhase, engine::kRunTimeOnly);
  Field(v, "dead", dead, engine::kRunTimeOnly);
  Field(v, "rewardItems", rewardItems, engine::kRunTimeOnly);
  Field(v, "battleSpawnItems", battleSpawnItems, engine::kRunTimeOnly);
  Field(v, "currentEnemyEncounter", currentEnemyEncounter, engine::kRunTimeOnly);
  Field(v, "currentHealthAmount", currentHealthAmount, engine::kRunTimeOnly);
  Field(v, "inSpecialReorg", inSpecialReorg, engine::kRunTimeOnly);
  Field(v, "areasForSpecialReorganization", areasForSpecialReorganization, engine::kRunTimeOnly);
  Field(v, "skippableReorganization", skippableReorganization, engine::kRunTimeOnly);
  Field(v, "destroySelectedItem", destroySelectedItem, engine::kRunTimeOnly);
  Field(v, "viewingEvent", viewingEvent, engine::kRunTimeOnly);
  Field(v, "viewingTop", viewingTop, engine::kRunTimeOnly);
  Field(v, "travelling", travelling, engine::kRunTimeOnly);
  Field(v, "mapClicked", mapClicked, engine::kRunTimeOnly);
  Field(v, "preRotateStatus", preRotateStatus, engine::kRunTimeOnly);
  Field(v, "preEndStatus", preEndStatus, engine::kRunTimeOnly);
  Field(v, "preSellStatus", preSellStatus, engine::kRunTimeOnly);
  Field(v, "inventoryStartPosition", inventoryStartPosition, engine::kRunTimeOnly);
  Field(v, "ExtendPackUseDiamondTimes", ExtendPackUseDiamondTimes, engine::kRunTimeOnly);
  Field(v, "floor_", floor_, engine::kNoTemplate);
  Field(v, "zoneNumber", zoneNumber, engine::kNoTemplate);
  Field(v, "itemsToSpawn", itemsToSpawn, engine::kRunTimeOnly);
  Field(v, "numOfItemsAllowedToTake", numOfItemsAllowedToTake, engine::kRunTimeOnly);
  Field(v, "objsInGrid", objsInGrid, engine::kRunTimeOnly);
  Field(v, "rotateTutorialShown", rotateTutorialShown, engine::kRunTimeOnly);
  Field(v, "limitedItemReorganize", limitedItemReorganize, engine::kRunTimeOnly);
  Field(v, "buttonPressed", buttonPressed, engine::kRunTimeOnly);
  Field(v, "standardSpawnAfter", standardSpawnAfter, engine::kRunTimeOnly);
  // TODO(run save work): which of these the run save keeps (the floor, the zone and the pools
  // among them) comes with the run save file.
}

}  // namespace game
