// The run director: the central object of a game scene, reached by every part of the core game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/DungeonLevel.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "items/Item2Types.h"
#include "items/Zone.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class GlobalLight2D;
class Label;
class Material;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace game {

class Card;
class CR8Manager;
class DungeonLevel;
class Enemy;
class EventButton;
class GameFlowManager;
class GridSquare;
class AnalyticsManager;
class IAnalysis;
class IApp;
class ITalent;
class Item2;
class ItemMovement;
class LevelUpManager;
class Player;
class SaveManager;
class TemplatePeek;
class TutorialManager;

/// The run director of a game scene: the floors, the item pools and rarity rolls, the loot
/// offers, the reorganisation phases, the prompts and the buttons of the game screen. One per
/// game scene, reached through the static `Instance` for the life of its scene.
///
/// It also holds the static click-block registry: the names of the windows that stop the player
/// from dragging or clicking items while they are open. The registry lives across scenes and is
/// emptied with each Engine's creation and destruction. Main thread only.
///
/// At its first frame it becomes `Instance`, caches the scene's managers and opens the backpack
/// (phase `open`). The screen has two views: the backpack view (`inventoryTransform`) and the map
/// view (`mapTransform`); the one on top sits at x = 0, the other 25 units aside, faded out. They
/// change only through ShowInventory and ShowMap.
///
/// Each frame it checks for the player's death: once the player's health is below 1 and no effect
/// resolution runs, a revive is offered while one is left, else the run is lost (`dead`, phase
/// `dead`). The status never ends the run itself.
class GameManager : public engine::Component {
 public:
  /// Which refresh the refresh button makes.
  PD_NESTED_ENUM(ERefreshpropBtnType, int32_t, ENormal = 0, ESimpleBox = 1);
  /// What the backpack allows now.
  PD_NESTED_ENUM(InventoryPhase, int32_t, locked = 0, open = 1, choose = 2,
                 specialReorganization = 3, dead = 4, inCombatMove = 5, clickItem = 6);
  /// Which view is on top.
  PD_NESTED_ENUM(ViewingTop, int32_t, inventory = 0, map = 1);

  /// One stage of the run's zones: the zones among which that stage's zone is chosen (the exit
  /// door taken picks one).
  struct ZonePlaylist {
    std::vector<Zone> zones;
    void Describe(engine::FieldVisitor& v);
  };

  /// Adds the name when it is not already there.
  static void SetBlockTrue(const std::string& blockName);
  /// Removes the name when it is there.
  static void SetBlockFalse(const std::string& blockName);
  /// Empties the list (a run started from the menu begins unblocked).
  static void ClearBlocks();
  /// The names now in the list, in the order they were added.
  static const std::vector<std::string>& BlockNames();

  /// True while any name is in the list: item drags and item clicks are refused then. Set by the
  /// three operations above.
  static inline bool BlockItemClicked = false;

  /// The scene's run director, set at its first frame; null once it is destroyed, and cleared with
  /// each Engine. Code that runs at the creation of other objects looks the director up instead.
  static inline engine::Ref<GameManager> Instance;

  /// Hides the item description card (UIStoreDescription::HideDescription) at the win, the floor
  /// change and the finish. The description window sits above the run director and sets this at
  /// start-up; while unset no description can show, so there is nothing to hide.
  using HideDescriptionFn = void (*)();
  static inline HideDescriptionFn hideDescription = nullptr;
  /// The item whose description shows (UIStoreDescription::CurrentItem), set by the same window;
  /// null when none shows. The second tap tip points at it.
  using DescribedItemFn = ItemMovement* (*)();
  static inline DescribedItemFn describedItem = nullptr;
  /// Ends the collection atlas shown in the scene (ItemAtlas::EndEvent); false when none shows.
  /// Set by the atlas, which sits above the run director.
  using CloseAtlasFn = bool (*)();
  static inline CloseAtlasFn closeShownAtlas = nullptr;

  GameManager();
  ~GameManager() override;

  void Describe(engine::FieldVisitor& v) override;

  // ---- Items, gold and mana ----

  /// Creates a gold pile of that amount at the run director, puts it on the cell (local z 0) and
  /// adds it to the grid. Without a gold template or a cell nothing is made (logged).
  void AddGoldToPack(int amount, GridSquare* gridSquare);
  /// Spawns the particle template (the item-destroy particles when none) under the items'
  /// parent at the position, turned, shaped and tinted like the sprite, drawn at its order but
  /// at least at 2. Without any template there is no burst (logged).
  void AddParticles(engine::Vec3 position, engine::SpriteRenderer* spriteRenderer,
                    std::shared_ptr<engine::Template> particles);
  /// Sorts the catalogue's templates into the default, curse, relic and non-standard pools, in
  /// catalogue order; a template without an Item2 is logged and left out.
  void BuildItemLists();
  /// Rebuilds the spawn pool from the default items valid now, Common first; within a rarity
  /// the catalogue order stays, so a run reloaded with the same random state draws the same.
  void SetupValidItems();
  /// A negative amount is taken from the first real gold stack; a positive one creates a gold
  /// pile at the run director that merges into the stack; 0 does nothing.
  void ChangeGold(int amount);
  /// Adds the amount to the stack of the first Mana item; nothing when there is none.
  void ChangeMana(int amount);
  /// The amount of the first real gold stack; 0 when there is none.
  int GetCurrentGold() const;
  /// The stack amount of the first Mana item; 0 when there is none.
  int GetCurrentMana() const;
  /// Rolls a rarity for loot and offers: a roll of 0..99 plus the bonus (plus 10 on every
  /// floorsPerLevel-th floor) against the thresholds 95, 101.5 and 105.65; with `effectedByLuck`
  /// the player's luck grows before the roll, lowers the thresholds, and the luck of the rarity
  /// drawn is reset.
  Item2Types::Rarity ChooseRarity(float rarityBonus, bool effectedByLuck);
  /// The templates of the list that may be spawned now (one without an Item2 stays); a copy of
  /// the whole spawn pool when none is left.
  std::vector<std::shared_ptr<engine::Template>> ItemsValidToSpawn(
      const std::vector<std::shared_ptr<engine::Template>>& originalItemList, bool isStore);
  /// Refuses items not valid for the chosen character, the current zone, the demo, stores
  /// (`cannotBeFoundInStores`) and the run variant.
  bool ItemValidToSpawn(const Item2& itemScript, bool isStore) const;
  /// Whether the template's item may be spawned now; a template without an Item2 may.
  bool TemplateValidToSpawn(const std::shared_ptr<engine::Template>& itemTemplate, bool isStore);
  /// The template's item data, read without making a live item; null without an Item2.
  const Item2* PeekItem(const std::shared_ptr<engine::Template>& itemTemplate);

  // The spawn operations create items from the spawn pool. With an empty spawn pool they create
  // nothing, return null (or skip the missing items in a list) and log why.

  /// Creates, at the world origin, a random valid template sharing a type with `itemTypes`
  /// (unless empty or holding Any) and of a listed rarity (unless empty); when the filters leave
  /// nothing, any template of the spawn pool.
  engine::GameObject* SpawnItem(const std::vector<Item2Types::ItemType>& itemTypes,
                                const std::vector<Item2Types::Rarity>& itemRarities, bool isStore);
  engine::GameObject* SpawnItemNoStacks(const std::vector<Item2Types::ItemType>& itemTypes,
                                        const std::vector<Item2Types::Rarity>& itemRarities);
  engine::GameObject* SpawnItemStore(const std::vector<Item2Types::ItemType>& itemTypes,
                                     const std::vector<Item2Types::Rarity>& itemRarities);
  /// One rarity roll (with luck unless `store`) and an item of it at (x, y, -1); for sale when
  /// `store`. `minRarity` is accepted and not applied.
  engine::GameObject* SpawnItem(engine::Vec2 spawnPos, float rarityBonus, int minRarity,
                                bool store);
  engine::GameObject* SpawnItemOfRarity(engine::Vec2 spawnPos, Item2Types::Rarity rarity,
                                        bool store);
  /// `numOfItems` rolled items at the point; the missing ones are left out.
  std::vector<engine::GameObject*> GetItems(engine::Vec2 spawnPos, int numOfItems, float rarity,
                                            int minRarity, bool store);
  /// Items each Rare (6 in 10) or Legendary (4 in 10).
  std::vector<engine::GameObject*> GetItemsUncommonMore(engine::Vec2 spawnPos, int numOfItems,
                                                        bool store);
  /// One item of each listed rarity, in order.
  std::vector<engine::GameObject*> GetItemsUncommonMore(
      engine::Vec2 spawnPos, const std::vector<Item2Types::Rarity>& specialRarities, bool store);
  /// An item of a rolled rarity and the type from the spawn pool as it stands, off screen.
  engine::GameObject* SpawnItemOfType(Item2Types::ItemType type);
  /// That many items of the type in a row at x = 1.5 i - 3, y = -2, each remembering its spot
  /// as its off-grid home; the missing ones are left out.
  std::vector<engine::GameObject*> SpawnItemsOfType(Item2Types::ItemType type, int spawnCount);
  /// A random curse at the origin; null (logged) with no curses.
  engine::GameObject* SpawnCurse();
  /// In the box refresh mode an item outside the grid may be refreshed only when CreateFromBox.
  bool ItemCanRefresh(ItemMovement* itemMovement) const;
  /// Sends every loose item outside the grid (but the bonus item) to its offer position or a
  /// free spot below the backpack, one after the other.
  engine::Routine MoveItems(engine::Vec2 offset);
  /// Sweeps away every loose item that may not stay outside the grid.
  void RemoveItemsOutsideGrid();
  /// The position (local to the grid parent) of the grid cell nearest to a world position.
  engine::Vec2 FindClosestGrid(engine::Vec3 position) const;
  /// Every live item under the items' parent (found by tag "ItemParent" when unset) and every
  /// grid cell of the scene takes the pointer (`enable`) or lets it through.
  void SetAllItemColliders(bool enable);
  /// The first cell under the backpack view whose sprite is shown (a free cell), or null.
  GridSquare* HasSpacePackGrid() const;
  /// The transform nearest to `start` in x and y, the first of equals; null when none lies
  /// within 999 units.
  static engine::Transform* FindClosest(engine::Vec3 start,
                                        const std::vector<engine::Transform*>& transforms);

  // ---- Floors and zones ----

  /// Makes `zone` the current zone: its data from the floor builder, a new spawn pool, its song
  /// and its backdrop colour. `currentFloor` is left to the caller. A zone the builder lacks is
  /// logged, changes nothing and gives false.
  bool SetLevel(Zone zone);
  /// SetLevel with the first zone of the play list's first entry; false (logged) without one.
  bool SetLevelFromBeginning();
  /// The floor change through exit door `doorNumber` (0 for events and developer keys): the next
  /// floor of the zone, or after its last floor a zone of the next play-list entry (the door
  /// picks it, clamped to the entry's last zone; the list wraps). Shows the transition card,
  /// builds the floor after 1.1 s, saves 0.5 s later and returns to the map 1 s after that,
  /// clearing `travelling` only then.
  engine::Routine NextLevel(int doorNumber);
  /// The text key of the name of the zone behind exit door `doorNumber`; the door number is
  /// clamped as NextLevel clamps it. Empty (logged) without a play list or zone data.
  std::string GetNextLevelName(int doorNumber);
  /// Every scene object tagged "InteractiveVisual" plays its despawn animation.
  void DespawnAllDungeonVisuals();
  /// The token sets out for another room: the sell-bonus button goes.
  void OnMoveToRoom();
  /// The token sets out for another room: the buttons hidden for the last map visit are
  /// forgotten, so they do not come back in the next room.
  void StartNewRoom();
  /// A room's event of that type (a DungeonEvent::DungeonEventType value) starts: the sell
  /// bonus lasts only until then.
  void OnStarDungeonEvent(int32_t eventType);
  /// The current zone's enemy encounters, whatever the floor; empty without zone data.
  std::vector<DungeonLevel::EnemyEncounter2> GetEncountersForFloor(DungeonLevel::Floor floorType);
  /// Nothing holds the player in the room: no save or load runs, the battle visuals hold at most
  /// one child, no battle, the backpack open with no take-N period, the tutorial over (or none)
  /// and the token standing still.
  bool InEmptyRoom();
  /// Every sprite under the backpack view goes back to sorting order 0 (after an arrival or a
  /// mini-game lifted some).
  void SetAllSpritesToLayer0();

  // ---- Death, revive and leaving the run ----

  /// The revive window's answer: (true, false) for the free revive, (false, true) after a
  /// rewarded ad or a diamond payment, (false, false) for a decline, which leaves no revive.
  /// Ignored, logged, while no revive is offered.
  void ReviveEnd(bool freeRevive, bool revive);
  /// Waits 2 s, then a free revive without a window. Nothing starts it.
  engine::Routine ReviveLive();
  /// The retry button: leaves the run (its slot's save goes) and loads the game scene again.
  void Retry();
  /// Leaves the run (its slot's save goes) for the main menu, with an interstitial ad.
  void GotoMainMenu();
  /// GotoMainMenu, then a new run from the menu once its title screen exists. The task belongs
  /// to no object, so it outlives this scene; callers start it and do not await it.
  engine::Task<void> GotoNewGame();
  /// The black cover over a resumed run: 2 s opaque, then the "fadeOut" animation for 1 s.
  engine::Routine ShowFadeOut();
  /// Completes the run record once per run with the outcome ("died" or "won") and marks the
  /// run's slot file as recorded; nothing without a record or when the run was recorded.
  void EndRunAnalytics(const std::string& outcome);

  // ---- Battles ----

  /// Notes the enemy names and the player's health for the statistics.
  void AnalyzeEnemies();
  /// Quest progress on boss floors, and sometimes a reward box where the enemy died.
  void OnEnemyDie(engine::Vec3 enemyPos);
  /// End-of-battle bookkeeping: a combat quest, and the unopened reward boxes vanish.
  void OnStopCombat();
  /// Targets the enemy (or a blocking enemy before it, left to right) and shows the marker.
  void SelectEnemy(engine::Ref<Enemy> selectedEnemy);
  /// Lets every living enemy choose its intention, one after the other.
  engine::Routine SetEnemyIntentions();
  /// The end-turn button: in the player's turn with no effect resolution running, the controls go,
  /// the armour talent is given and the turn ends.
  void NextTurnButton();
  /// The reorganise button of the battle row: in the player's turn with a living target, 3 plus
  /// the grid's ChangeCostOfReorganize action points buy a free reorganisation; too few offer the
  /// energy window. Refused silently while the energy character's charges run or its energy turn
  /// is spent.
  void ReorganizeButton();
  /// The scratch button: with a living target in the player's turn, the scratch attack for one
  /// action point, or the answer to missing action points.
  void ScratchButton();
  /// Missing action points: the pop-up "gm15" when no ad refill is left, else the energy window.
  void CheckShowUIADEnergy();
  /// Opens the energy window unless it is open already. The scratch and reorganise buttons
  /// open it after CheckShowUIADEnergy even when no ad refill is left.
  void OpenEnergyWindow();
  /// The after-battle announcement and button.
  void EndBattle();
  /// Hides the battle controls at the end of a combat.
  void EndCombatUI();
  /// Spawns the reward items after a battle and shows the hidden objects again.
  void GetSpecialItemsAfterBattle();
  /// At each enemy turn, for the Purse character off the intro floor and below three per battle:
  /// one chance in five (always with the tutorial's testing option) of the bonus item.
  void ConsiderReorganizeItem();
  /// Makes the bonus item on the banner and shows the banner.
  void CreateReorganizeItem();
  /// Plays "ReorganizeOut" on the banner when it is shown (the per-frame step then drops the
  /// item outside the player's turn).
  void RemoveReorganizeItem();

  // ---- Reorganisations and the loot offer ----

  /// Lifts the new curses above the backpack and starts their forced, unskippable placement.
  engine::Routine CreateCurseReorg(std::vector<engine::Ref<engine::GameObject>> curses);
  /// Starts the forced placement of the items into the given cells (local to the grid parent).
  void EnterSpecialOrganization(std::vector<engine::Ref<engine::GameObject>> itemsCreated,
                                std::vector<engine::Vec2> areasToPlace, bool skippable,
                                bool isCurse);
  /// The finish button: FinishReorganizeButton(false).
  void FinishReorganizeButton();
  /// Ends the current phase: first, unless `skipExtendPack`, it may offer the pack extension
  /// (a loot period with the refresh button shown, the offer armed, at most 44 cells), whose
  /// window answers through FinishReorganizeButton2 or StartExtendPackOnFinish; otherwise it goes
  /// straight to the finish check.
  void FinishReorganizeButton(bool skipExtendPack);
  /// Starts the finish check and returns at once. The check refuses, in this order, a creator
  /// emitter outside the grid ("gmCR81"), no open phase (no change) and an unplaced item of an
  /// unskippable placement ("gm23"); otherwise it clears the phase, sweeps what must go, restores
  /// the backpack's look and, out of battle with no event on screen, shows the map 555 ms later
  /// and gives the view buttons back 555 ms after that.
  void FinishReorganizeButton2();
  /// The player accepted a pack extension of `num` cells: the backpack locks while the level-up
  /// flow grants them. `rewardCost` is a Character::LevelUp::Reward::RewardCost value.
  void StartExtendPackOnFinish(int num, int32_t rewardCost, bool fromFinish);
  /// The level-up flow ended a grant: after an extension started here the backpack opens again.
  void OnEndExtendPack();
  /// The skip button of a curse placement: the curses go for floor + skips + 3 health.
  void SkipReorganizeButton();
  /// The reward of the ad-skip button: the curses go for free.
  void OnADSkipCurseSuc();
  /// Opens the choice of one backpack item for the event choice `mySearch`.
  void ChooseMatchingItem(EventButton* mySearch, bool willDestroy);
  /// Whether any item of that type is in the scene (offered, loose or in the backpack).
  bool ContainesReorganizeItem(Item2Types::ItemType itemType) const;
  /// Opens the free reorganisation of the backpack.
  void StartReorganization();
  /// The after-battle button: a pending level-up first, one press each; then the loot of the won
  /// battle, opened once.
  void AfterBattleButton();
  /// The standard after-battle item choice: three relics on a relic floor, else seven items of
  /// which 3 (plus talents and run variant) may be taken; a run variant may put a chest or a
  /// store in its place.
  void StartLimitedItemGetPeriod();
  /// Rolls `count` items (bonus 1) plus `uncommonMore` Rare-or-Legendary ones and lays out the
  /// ones made: three in a row at y = 6, the rest two apart from x = -3 at y = 4.5.
  std::vector<engine::GameObject*> CreateItemsToLimitedPeriod(int count, int uncommonMore);
  std::vector<engine::GameObject*> CreateItemsToLimitedPeriod(
      int count, const std::vector<Item2Types::Rarity>& specialRarities);
  /// Up to `count` distinct relics not already in the scene at x = -2, 0, 2 on y = 5.
  std::vector<engine::GameObject*> SpawnRelics(int count);
  /// A gold pile of 2 or 3 (more with talents and run variant) and sometimes a mana stone, then
  /// sends the loose items to their places.
  void SpawnGoldAndMana();
  /// Opens the extra-item reward window by name: UIADExtraPropBoss for a relic, UIADExtraProp
  /// otherwise. Logged, with nothing opened, when no window manager runs.
  void OpenExtraItemWindow(bool relic);
  /// Under the run variant that replaces every item: each item of the grid but gold, mana
  /// stones and cores gives way to a random valid item sharing one of its types, made at the
  /// origin as a loose item. With an empty spawn pool the old items stay.
  void ConsiderReplaceAllRunType();
  /// Ends the item choice: untaken offers go, the prompt slides away.
  void FinishLimitedItemSelection();
  /// Removes the offered items not taken; taken ones stop being offers. Returns how many went.
  int RemoveItemsFromLimitedItemGetPeriod();
  /// Removes the items a refresh replaces; returns how many.
  int RemoveItemsFromLimitedItemGetPeriodOfRefresh();
  /// Destroys, with particles, the items a refresh replaces; the others lose their price.
  void RemoveItemsOutsideGrid2();
  /// The highest rarity in the grid, 0 with none.
  int CurrentHighestRarity();
  /// The rarity a refresh guarantees: Legendary once a Rare or better is held, else Rare.
  std::vector<Item2Types::Rarity> GetCurrentRefreshRarities();
  /// The reward of the refresh button: the untaken offers are replaced.
  void OnRefreshPropSuc();
  /// The reward of the refresh button for the carving character: the deck's offer is refreshed
  /// in a chest room's normal offer (not available yet), and otherwise OnRefreshPropSuc.
  void OnRefreshTotePropSuc();
  /// Sets the refresh button's AdButton up at scene start: "Tote_Item_Fresh" with
  /// OnRefreshTotePropSuc for the carving character, else "Item_Fresh" with OnRefreshPropSuc.
  void BindRefreshButton();
  /// An item choice in which the player may take `numToGet` items.
  void StartSimpleLimitedItemGetPeriod(int numToGet, bool standardAfter, bool showRefresh);
  /// Adds every offered item (one that returns to its offer spot) to the run record's
  /// "itemsOffered", by its item key.
  void RecordItemsOffered();
  /// Adds `num` to the items the player may still take and shows the finish tip: "Can't take
  /// more" below 1, the text of "gm11" at 1, "Take {n} items" above 1.
  void ChangeItemsAllowedToTake(int num);
  /// Clears the selected item, whitens the legacy items and slides the prompt away.
  void DeselectItem();

  // ---- Screen ----

  void Announcement(const std::string& text);
  /// A short floating pop-up with the text at the pointer; every refusal message goes here.
  void CreatePopUp(const std::string& text);
  /// Opens the pop-up window with the text, the canvas point and the animation speed; the
  /// window shows itself at one fixed place whatever the point.
  void CreatePopUp(const std::string& text, engine::Vec2 localPoint);
  void CreatePopUp(const std::string& text, engine::Vec2 localPoint, float speed);
  /// The same pop-up at the screen place of a world point.
  void CreatePopUpWorld(const std::string& text, engine::Vec2 worldPoint);
  /// Opens the event window (or takes the one open) and gives its object, under which a room
  /// event's panel goes; null (logged) without a window manager or when it does not open.
  engine::GameObject* GetEventParent();
  void HideMoveTutorial();
  /// Puts the prompt text back to its start height, then slides the panel (the prompt panel
  /// when none) to the anchored position (0, destY) over 0.5 s.
  engine::Routine HidePromptText(engine::Ref<engine::Transform> t, float destY);
  void HideTutorialText();
  /// Brings the backpack view on top (with the battle controls in the player's turn). Refused,
  /// silently, while a save or load runs, at the tutorial steps `openingMessage` and `moveToChest`
  /// and while the token travels.
  void ShowInventory();
  /// Brings the map view on top. It first hides the end-turn, rotate and sell buttons (they stay
  /// hidden when a later check refuses; the next ShowInventory restores them), then refuses,
  /// silently, during a level-up, a save or load, the tutorial step `organizeChest`, travel, an
  /// unopened loot and the tutorial step `toteChestOpen`.
  void ShowMap();
  /// Slides the transform in a straight line to `dest` within `time` seconds, at a speed set by
  /// the distance in x and y; it ends exactly at `dest`.
  engine::Routine MoveOverTime(engine::Ref<engine::Transform> trans, engine::Vec3 dest, float time);
  /// Fades every sprite under the transform (those there at the start) from one alpha to another
  /// within `time` seconds, keeping their colours.
  engine::Routine SetAlphaOverTime(engine::Ref<engine::Transform> trans, float alphaStart,
                                   float alphaDest, float time);
  /// Puts every sprite, particle system and world text of the backpack view on one sorting order,
  /// and shows or hides the dimming mask.
  void SetInventoryDepth(int sortingOrder, bool showMask);
  /// Hides the finish, refresh and rotate buttons of the backpack view for a map visit and
  /// remembers which were shown.
  void CheckHideInventoryBtns();
  /// Shows again what CheckHideInventoryBtns hid, and forgets it.
  void CheckShowInventoryBtns();
  /// The global light's intensity becomes the brightness option.
  void SetBrightness();
  /// The scene's level-up manager, looked up and kept on first use; null when there is none.
  LevelUpManager* GetLevelUpManager();
  void SetLevelUpManager(LevelUpManager* levelUpManager);
  /// Slides the prompt panel to its resting height: 770 on tall screens (height / width at
  /// least 2.1), 670 on all others.
  engine::Routine ShowPromptText();
  /// Slides the panel `t` (the prompt panel when none) to the resting height.
  engine::Routine ShowPromptText(engine::Ref<engine::Transform> t);
  /// Slides the panel `t` (the prompt panel when none or destroyed) to the anchored position
  /// (0, destY): each frame it covers the fraction 2 x (time so far) of what is left, so it
  /// slows near the target and lands on it after about 0.5 s.
  engine::Routine ShowPromptText(engine::Ref<engine::Transform> t, float destY);
  /// Slides `t` to `desY`, 100 higher on tall screens.
  engine::Routine ShowPromptTextForFit(engine::Ref<engine::Transform> t, float desY);
  /// Sets the prompt's text and slides the panel in.
  void PlayPromptText(const std::string& text);
  /// The prompt's resting height on the device screen.
  static float PromptRestingHeight();
  /// Waits `time` seconds, then shows or hides the object.
  engine::Routine DisableGameObjectAfterTime(engine::Ref<engine::GameObject> obj, bool onOrOff,
                                             float time);
  void ShowStopButton();
  void ShowTapItemTutorial1();
  void StopRepeatActionButton();

  // ---- Tutorial hooks, backpack-view buttons, side panels and keys ----

  /// The world-space hint: shows `msg` at (0, -3.5).
  void ShowTutorialText(const std::string& msg);
  /// At the tutorial steps openMap, firstCombat, firstDescription and firstAPAD only: hides the
  /// tutorial's pointer and the hint.
  void TutorialHideClickMe();
  /// The first live item of that type; null when there is none.
  Item2* GetTutorialItem(Item2Types::ItemType itemType);
  /// Points at the first consumable with the hand and hints at restoring energy with it.
  void ShowAPTutorial();
  /// Points at the item the store description shows and asks for a second tap.
  void ShowTapItemTutorial2();
  /// The tutorial panel with the text of "tut1", slid in to 550.
  void StartTutorial2();
  /// Puts the text of "tut2" on the tutorial panel once the scene has settled.
  engine::Routine StartTutorialInit();
  /// The tutorial's first forced placement, started by the tutorial chest.
  engine::Routine StartTutorial();
  /// The dragging hand from the offer down into the backpack, with its hint.
  void ShowStartMoveTutorial();
  /// For the Tote character only: the prompt back at its start height and the tutorial's
  /// combat end (the step after the fourth battle).
  void EndToteLevelUpTutorial();
  /// The tutorial director's map tip, when the director is there and active.
  void ShowMapBtnTip();
  /// Rotates every placed item by `direction` degrees; ends the rotate step of the tutorial.
  void RotateAll(float direction);
  void HideRotateButton();
  /// Shows the finish button with the text of `txtKey` ("FINISH" when empty) and, when
  /// `showTip`, its tip.
  void ShowFinishedButton(bool showTip, const std::string& txtKey);
  /// Shows the refresh-offers button in the given form with the label of the rarity a refresh
  /// guarantees; the normal form on a boss floor shows no label.
  void ShowRefreshedButton(ERefreshpropBtnType refreshAdType);
  /// The label the refresh button shows for the highest rarity held in the grid.
  static std::string RefreshLabel(int highestRarityInGrid);
  void HideSellButton();
  void ShowSellReorganizingAnimation();
  /// The sell-bonus ad's reward: the store pays double until the next room event.
  void OnSell2Handler();
  void MoveUpInventoryTrans();
  void MoveDownInventoryTrans();
  /// Ends the after-battle sequence: the battle state stops, the backpack opens, the loot counts
  /// as opened and every item recolours.
  void ClearLevelUp();
  /// Recolours the backpack's cells and items; during a forced placement after the tutorial the
  /// cells outside the allowed ones are darkened.
  void ResetColors();
  /// The side panels: each opens its window by name and sets `viewingEvent`; refused while an
  /// event is viewed (and, for the statistics and options, while a save or load runs). A window
  /// that fails to open, or is gone, clears `viewingEvent` again.
  void ShowItemAtlas();
  void ShowStats();
  void ShowOptions();
  /// The keys of every play type: rotate, switch views, end the turn, switch target; one action
  /// per key press, none while a save or load runs or an event is viewed.
  void KeyBoardControls();
  /// The testing play type's keys, each checked every frame; none while an event is viewed.
  void DeveloperKeys();
  /// "left shift": the next living enemy to the right of the target, wrapping to the left-most.
  void SwitchTarget();

  // ---- Fields ----

  InventoryPhase inventoryPhase = InventoryPhase::locked;
  /// The player's death is final (no revive taken); never false again within the scene. While
  /// set, the player's status counts nothing more, enemies don't start their turns and the player's
  /// turn start stops before handing over the turn.
  bool dead = false;
  /// A revive window is open; the frame step stops after the death check meanwhile.
  bool _Reviving = false;
  engine::Ref<Enemy> targetedEnemy;
  /// Item templates offered after the battle.
  std::vector<std::shared_ptr<engine::Template>> rewardItems;
  /// Set to 1 when an after-battle item choice opens; the extra-item windows count it down.
  int32_t numOfItemAllowedToTakeChance = 0;
  ERefreshpropBtnType BtnRefrehPropType = ERefreshpropBtnType::ENormal;
  /// Counts down the chance of a mana stone after a battle (1 in turnsSinceStone).
  int32_t turnsSinceStone = 2;
  /// Reorganise items placed in the current battle.
  int32_t battleSpawnItems = 0;
  std::string currentEnemyEncounter;
  int32_t currentHealthAmount = 0;
  /// A special reorganisation or a combat move is under way.
  bool inSpecialReorg = false;
  /// The items the current special reorganisation asks the player to place.
  std::vector<engine::Ref<engine::GameObject>> itemsForSpecialReorganization;
  /// The cells (local to the grid parent) the current special reorganisation or move allows.
  std::vector<engine::Vec2> areasForSpecialReorganization;
  /// The forced placement may be finished with items left unplaced.
  bool skippableReorganization = true;
  engine::Ref<ItemMovement> draggingItem;
  engine::Ref<Card> draggingCard;
  /// The current item choice destroys the chosen item.
  bool destroySelectedItem = false;
  /// The random-event choice that currently asks for an item.
  engine::Ref<EventButton> eventButton;
  /// A room event, an event person or a side panel is open over the scene.
  bool viewingEvent = false;
  ViewingTop viewingTop = ViewingTop::inventory;
  /// The player token walks on the map or to an exit.
  bool travelling = false;
  /// Set by the first ShowMap after a backpack visit, cleared by the next ShowInventory; the
  /// three states below are the buttons' at that first ShowMap.
  bool mapClicked = false;
  bool preRotateStatus = false;
  bool preEndStatus = false;
  bool preSellStatus = false;
  /// World position of the backpack view's root at the first frame.
  engine::Vec3 inventoryStartPosition{};
  /// Pack extensions paid in this run.
  int32_t ExtendPackUseDiamondTimes = 0;
  /// The floor counted from the start of the run across all zones.
  int32_t floor_ = 0;
  /// Index of the current entry of `zonesPlayList`; -1 for a moment while the run's first floor
  /// is left.
  int32_t zoneNumber = 0;
  /// Curse placements skipped so far in the run; it only grows, and the run save keeps it.
  int32_t cursesSkipped = 0;
  /// Floors per zone (designer value).
  int32_t floorsPerLevel = 3;
  /// The object under which the item objects live.
  engine::Ref<engine::GameObject> itemsParent;
  /// The run's spawn pool.
  std::vector<std::shared_ptr<engine::Template>> itemsToSpawn;
  /// Every item template of the game, in catalogue order.
  /// TODO(debug item manager): BuildItemLists is to walk DebugItemManager.items once that
  /// component exists; until then the scene lists the catalogue here.
  std::vector<std::shared_ptr<engine::Template>> itemCatalogue;
  /// Standard templates that are not curses or relics (carvings included).
  std::vector<std::shared_ptr<engine::Template>> defaultItems;
  std::vector<std::shared_ptr<engine::Template>> curses;
  std::vector<std::shared_ptr<engine::Template>> relics;
  /// Templates with isStandard false; nothing draws from them.
  std::vector<std::shared_ptr<engine::Template>> nonStandardItems;
  int32_t numOfItemsAllowedToTake = 0;
  /// Items placed in the grid.
  int32_t objsInGrid = 0;
  /// Objects hidden during a battle and shown again after it.
  std::vector<engine::Ref<engine::GameObject>> objectsToRecover;
  /// The scene's player, found by the death check when not set.
  engine::Ref<Player> player;
  /// The scene's combat flow, found by the death check when not set.
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<engine::Label> promptText;
  engine::Ref<engine::Label> tutorialText;
  /// The tip under the finish button.
  engine::Ref<engine::Label> finishTipText;
  /// The bonus item that opens a reorganisation.
  engine::Ref<engine::GameObject> reorgnizeItem;
  /// The bonus item's world position when it was made; it follows the banner at this height.
  engine::Vec3 reorgGlobal{};
  /// The last curse lifted by a curse placement.
  engine::Ref<engine::GameObject> curseItem;
  /// The pack-extension offer may be made at the next finish; re-armed by every finish check.
  bool levelDaChance = true;
  /// Lowered by one with each pack-extension offer; 1 again at every floor change.
  int32_t numOfLevelExtendPackChance = 1;
  /// A pack extension accepted at a finish is being granted.
  bool extendPackOnFinish = false;
  /// That extension was accepted from the finish button.
  bool isFromFinish = false;
  /// The energy character's turn driver; looked up on first use, null for other characters.
  engine::Ref<CR8Manager> cR8Manager;
  engine::Ref<engine::GameObject> rotateButton;
  engine::Ref<engine::GameObject> endTurnButton;
  engine::Ref<engine::GameObject> mapButton;
  engine::Ref<engine::GameObject> battleActionButtons;
  engine::Ref<engine::GameObject> outOfBattleButtons;
  engine::Ref<engine::GameObject> stopActionButton;
  bool rotateTutorialShown = false;
  engine::Ref<engine::GameObject> inventoryButton;
  engine::Ref<engine::GameObject> afterBattleButton;
  engine::Ref<engine::GameObject> retryButton;
  engine::Ref<engine::GameObject> mainmenuButton;
  /// Its first child is the part that shows.
  engine::Ref<engine::GameObject> finishReorganizingButton;
  engine::Ref<engine::GameObject> skipReorganizingButton;
  engine::Ref<engine::GameObject> reorganizePrompt;
  // The three ad buttons; a tap is to show a rewarded ad for the button's placement.
  engine::Ref<engine::GameObject> refreshPropsADButton;
  engine::Ref<engine::GameObject> skipReorganizeADButton;
  engine::Ref<engine::GameObject> sellReorganizingAnimation;
  /// The map view's root.
  engine::Ref<engine::Transform> mapTransform;
  /// The player's figure in the backpack view.
  engine::Ref<engine::Transform> playerTransform;
  /// The figure the walks move (through a door, to the win item) and the next floor stands
  /// back at its place: `playerTransform`, else the player's own object.
  engine::Transform* PlayerFigure() const;
  /// Parent of the battle visuals.
  engine::Ref<engine::Transform> combatVisualTransform;
  /// Parent of the item objects placed in the backpack.
  engine::Ref<engine::Transform> inventoryItemsParent;
  /// The target marker, with two corner children.
  engine::Ref<engine::Transform> targetTransform;
  /// The prompt panel; its first text is `promptText`.
  engine::Ref<engine::Transform> promptTrans;
  engine::Ref<engine::GameObject> tutorialText2;
  engine::Ref<engine::Label> floorText;
  engine::Ref<engine::GameObject> levelTransition;
  engine::Ref<engine::Label> levelName;
  engine::Ref<engine::Label> levelPart;
  engine::Ref<engine::Animator> announcementAnimator;
  /// The full-screen cover of the run's end.
  engine::Ref<engine::GameObject> fadeOut;
  engine::Ref<engine::GlobalLight2D> globalLight;
  engine::Ref<engine::SpriteRenderer> backgroundColorSquareRenderer;
  /// Shown only for the Tote character.
  engine::Ref<engine::GameObject> carvingSpacerForTote;
  std::shared_ptr<engine::Template> goldPrefab;
  std::shared_ptr<engine::Template> manaPrefab;
  std::shared_ptr<engine::Template> largeManaPrefab;
  std::shared_ptr<engine::Template> hugeManaPrefab;
  std::shared_ptr<engine::Template> itemDestroyParticlePrefab;
  std::shared_ptr<engine::Template> chest;
  std::shared_ptr<engine::Template> store;
  /// Entry k lists the zones among which the run's k-th zone is chosen; the run starts in the
  /// first zone of entry 0.
  std::vector<ZonePlaylist> zonesPlayList;
  // Found at the first frame.
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<SaveManager> saveManager;
  engine::Ref<TutorialManager> tutorialManager;
  engine::Ref<AnalyticsManager> analyticsManager;
  /// Where new enemies are placed before they move left to a free spot.
  engine::Ref<engine::Transform> spawnPosition;
  std::shared_ptr<engine::Template> carvingSummonParticles;
  std::shared_ptr<engine::Material> standardItemMaterial;
  std::shared_ptr<engine::Material> outlineItemMaterial;
  /// The backpack's root transform.
  engine::Ref<engine::Transform> inventoryTransform;
  /// Bounds the area in which a dragged item may be held.
  engine::Ref<engine::Transform> upperLeft;
  /// The current zone.
  std::shared_ptr<DungeonLevel> dungeonLevel;
  /// An after-battle limited item choice is under way.
  bool limitedItemReorganize = false;
  /// The template of the amount label of stackable items.
  std::shared_ptr<engine::Template> textAmountPrefab;
  /// The item selected for use.
  engine::Ref<Item2> selectedItem;
  /// The loot of the last battle has been opened; the map view refuses to open while false.
  bool buttonPressed = true;
  /// The item choice is followed by the standard one.
  bool standardSpawnAfter = false;
  /// The prompt text's height inside its panel, set at the start of every slide.
  float PromptTextY = 0;
  /// The store's sell prices are multiplied by it: 2 from an accepted sell-bonus ad until the
  /// next room event.
  int32_t SellMulti = 1;
  /// How many more times the paid-space window may be offered in the current level-up or
  /// finish offer; set to 2 at each start and lowered by each grant.
  int32_t PopExtendPackPanelTimes = 0;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static std::vector<std::string>& Blocks();

  // The entry index the next zone change moves to, wrapped to the play list; -1 without one.
  int NextZoneEntry(int entry) const;
  // The zone of `entry` behind the door, clamped to the entry's last zone.
  const Zone* ZoneBehindDoor(int entry, int doorNumber) const;
  // The transition card of a floor change: the zone's name and "floor n of count".
  void ShowLevelCard(int n, bool oneFloorBeforeBoss);

  // The per-frame death check: with the player's health below 1, the run not yet lost and no
  // effect resolution running, a revive is offered while one is left, else the run is lost.
  // True when the rest of the frame's step waits for a revive answer.
  bool CheckPlayerDeath();
  // Opens the revive window in its free (1) or paid (0) form and waits for its answer.
  void OfferRevive(int form);
  // Whether the revive window opened for the current offer is still open.
  bool ReviveWindowOpen();
  // The final death: the game-end window (when there is a window manager), `dead`, the iron-man
  // run's save deleted, the run record completed, the dying player with the retry and menu
  // buttons, and a backpack that no longer takes input.
  void LoseRun();

  // Lays the offer out in its two rows and makes every item an offered item.
  void LayOutOffer(const std::vector<engine::GameObject*>& items);
  // The after-battle offer is relics on boss floors (unless the run variant says none).
  bool IsRelicFloor() const;
  // During the player's turn the marker follows the target (or the first enemy is targeted);
  // it hides when the target is dead and out of battle.
  void UpdateTargetMarker();
  // The view buttons follow the view on top.
  void ShowViewButtons();
  // The battle controls that come back with the backpack view in the player's turn.
  void ShowBattleControls();
  // Where one view slides and how it fades in a view switch.
  struct ViewMove {
    engine::Vec3 dest;
    float time;
    float alphaFrom;
    float alphaTo;
  };
  // Starts the slides and fades of a view switch.
  void SwitchViews(const ViewMove& inventory, const ViewMove& map);

  // Reorganisation helpers (GameManagerReorg.cpp).
  // Keeps the bonus item on the banner while it is shown; outside the player's turn a hidden
  // banner's item goes.
  void FollowReorganizeItem();
  // The energy character's turn driver, when the scene has one.
  CR8Manager* GetCR8Manager();
  // The finish check, as a task that outlives nothing: it holds the director by reference.
  static engine::Task<void> FinishCheck(engine::Ref<GameManager> self);
  // Takes the curses of the placement away after a skip and ends the placement.
  void SkipCurses();
  // The frame's keys and the rotate-hint check, before the rest of the frame's step.
  void TutorialFrameStep();
  // The side panel's window this director opened; `viewingEvent` clears once it is gone.
  std::string sidePanel_;
  // Opens a side panel's window by name, or clears `viewingEvent` again when it can't.
  void OpenSidePanel(const std::string& windowName, bool async);
  // The after-battle button's level-up: when the player has the experience for an allowed next
  // level (and the testing play type doesn't switch levelling off), it starts that level-up and
  // relabels the button; true then, and the loot waits for the next press.
  bool OfferPendingLevelUp();
  /// Plays the state on the finish button's animator (on its shown face) while the button shows.
  void PlayOnFinishButton(const char* state);

  // The window id of the current revive offer; 0 when it could not be opened.
  uint64_t reviveWindow_ = 0;
  // Reward boxes dropped in the current battle.
  std::vector<engine::Ref<engine::GameObject>> enemyBoxes_;
  // Buttons hidden by a map visit: 0 the finish button's visible part, 1 the refresh button,
  // 2 the rotate button, in the order they were hidden.
  std::vector<int32_t> btnsIdState_;
  engine::Ref<LevelUpManager> levelUpManager_;
  std::unique_ptr<TemplatePeek> peek_;
  // Creates the template at a world position with no rotation; the item is for sale when `store`.
  engine::GameObject* Make(const std::shared_ptr<engine::Template>& itemTemplate, engine::Vec3 at,
                           bool store);
  // Services from the service core, fetched at creation; any may be missing.
  [[maybe_unused]] ITalent* talent_ = nullptr;
  IAnalysis* analysis_ = nullptr;
  IApp* app_ = nullptr;
};

}  // namespace game
