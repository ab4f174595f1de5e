// The tutorial director: how the game scene is played and the tutorial step the core game reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/save/SaveFile.h"
#include "engine/tween/Tween.h"

#include "dungeon/DungeonLevel.h"
#include "items/CharacterName.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Label;
class Template;
}  // namespace engine

namespace game {

class RunType;

/// One per game scene. It keeps the tutorial step (`tutorialSequence`) that the core game reads
/// and moves forward, the play type of the scene, the developer settings of the testing play
/// type, and the combat hooks of the guided tutorials. It dies with its scene.
class TutorialManager : public engine::Component {
 public:
  /// How the scene is played.
  PD_NESTED_ENUM(PlayType, int32_t, tutorial = 0, testing = 1, release = 2, loadGame = 3,
                 cr8Tutorial = 4, totetorial = 5);

  /// The tutorial steps, in stored values.
  PD_NESTED_ENUM(TutorialSequence, int32_t, start = 0, openingMessage = 1, moveToChest = 2,
                 organizeChest = 3, rotateItem = 4, openMap = 5, moveToCombat = 6, firstCombat = 7,
                 firstDescription = 8, firstAttack = 9, firstAPAD = 10, done = 11, trulyDone = 12,
                 cr8start = 13, cr8battle1 = 14, cr8battle2 = 15, cr8battle3 = 16, cr8battle4 = 17,
                 cr8battle5 = 18, cr8battle6 = 19, cr8battle7 = 20, cr8battle8 = 21, toteStart = 22,
                 toteBattle1 = 23, toteBattle2 = 24, toteBattle3 = 25, toteBattle4 = 26,
                 toteChest = 27, toteChestOpen = 28, toteLevelUp = 29, openMap2 = 30,
                 moveToDoor = 31);

  /// At each combat start: moves a guided tutorial on to its next battle step and shows that
  /// step's prompt; the Tote level-up step ends the tutorial. Always hides the rotate button.
  void CombatStart();
  /// At each combat end: slides the tutorial prompt away (to height 1500) and moves the step
  /// from `toteBattle4` to `toteChest`.
  void CombatEnd();
  /// At each player turn start: starts the scripted step of the current tutorial battle, if any.
  void TutorialTurnStart();
  /// At each turn end and combat end: clears the scripted items of the guided battles.
  void TutorialTurnEnd();
  /// Points at `position`: the click-me marker there (unless `onlyHand`) and the hand just below
  /// it, bouncing back and forth. The same position again (unless `forceShow`) changes nothing,
  /// so calling it every frame keeps one smooth bounce; a new position restarts it.
  void ShowClickMe(engine::Vec3 position, bool onlyHand, bool forceShow);
  /// A drag gesture: the hand moves from `start` to `target` in 1.5 s, again and again.
  void ShowMoveHand(engine::Vec2 start, engine::Vec2 target);
  /// Hides the click-me marker and the pointing hand, stopping the bounce.
  void HideClickMe();
  void HideMapTip() { HideClickMe(); }
  /// Stops and hides the hand only.
  void HideHand();
  /// Shows the hand again where it was.
  void ReShowClickMe();
  /// Points at the map button, except at the steps that ask for the map themselves.
  void ShowMapTip();
  /// After a level-up from the after-battle button: the Tote character's tutorial, not yet
  /// over, moves to its level-up step and runs the combat-start hook (which ends it).
  void CheckStartToteTutorialLevelUp();

  /// The scene's tutorial director when it plays the testing play type, whose developer settings
  /// the rest of the game reads; null otherwise.
  static const TutorialManager* Testing();

  /// The play type the run settings ask for: a guided tutorial by character, a resumed slot, a
  /// normal run once the tutorial is done, else the editor's value.
  PlayType ChoosePlayType() const;
  /// Prepares the scene for its play type after the first frame: the room set, the tutorial
  /// step, the run variant, the character and the starting backpack, or the slot to load.
  engine::Routine StartGame();

  /// One scripted CR8 battle's turn (0 to 7): its items from `cr8TutorialItems` are created at
  /// the origin and sent into the backpack, then the reorganisation opens. An item list too
  /// short for the battle is logged and nothing is created.
  engine::Routine battle1(int num);
  /// The carvings of the carving character's guided battle `num` (0 to 3): the deck's carvings
  /// go, the battle's own are made from toteTutorialItems, and they all start undrawn.
  engine::Routine SpawnToteItems(int num);

  /// Records "playedBefore" in the save library's default file. When the file can't be read or
  /// written the failure is logged ("Save was corrupted - replacing", as players' logs have long
  /// said) and the file is left exactly as it was: it also holds the currencies and progress of
  /// the publisher layer. False on failure.
  static bool WritePlayedBefore(const engine::SaveSettings& file = {});

  void Describe(engine::FieldVisitor& v) override;

  /// Shows "v" and `versionTextString` at the first frame.
  engine::Ref<engine::Label> versionText;
  std::string versionTextString;
  TutorialSequence tutorialSequence = TutorialSequence::start;
  PlayType playType = PlayType::tutorial;
  /// Testing play type: the character and the run variant it forces.
  CharacterName characterName = CharacterName::Purse;
  std::shared_ptr<RunType> testingRunType;
  /// The opening event of the guided first floor.
  engine::Ref<engine::GameObject> tutorialEvent;
  /// The prepared room sets, one per play type (`tovikanRooms` for a normal run); the start
  /// shows the one of its play type and destroys the others.
  engine::Ref<engine::GameObject> tutorialRooms;
  engine::Ref<engine::GameObject> cr8TutorialRooms;
  engine::Ref<engine::GameObject> toteTutorialRooms;
  engine::Ref<engine::GameObject> testingRooms;
  engine::Ref<engine::GameObject> tovikanRooms;
  /// The CR8 core item made at the start of the CR8 tutorial.
  std::shared_ptr<engine::Template> cr8CorePrefab;
  /// The item set of the testing play type.
  engine::Ref<engine::GameObject> testingItems;
  int32_t goldAmount = 0;
  /// A cell, for `expandInventory`.
  std::shared_ptr<engine::Template> gridPrefab;
  /// Testing play type only: nine extra cells at the start.
  bool expandInventory = false;
  /// Testing play type only: no level-ups after battles.
  bool disableLevelingUp = false;
  /// In the testing play type the engine's time scale, every frame.
  float timeScale = 1;
  /// The companion figure of the run variant's startFromTovik.
  std::shared_ptr<engine::Template> tovikan;
  /// Testing play type only: the bonus reorganise item is offered after every battle.
  bool alwaysGenerateReorganizeItem = false;
  /// Testing play type only: curses may be picked up at any time.
  bool allowCursesToBeMoved = false;
  /// Testing play type only: the loot after battles is relics on every floor.
  bool getRelics = false;
  /// Testing play type only: the token walks through every room, whatever its event.
  bool moveThroughBlockedItems = false;
  /// Testing play type only: the bonus item offered is this template when set.
  std::shared_ptr<engine::Template> reorganizeItem;
  /// Testing play type only: every choice of a room event stays shown (the random event panel
  /// draws no subset).
  bool showAllEventOptions = false;
  /// Testing play type only: the enemy group and the event room of the first floor.
  DungeonLevel::EnemyEncounter2 enemyEncounter;
  DungeonLevel::EventEncounter2 eventEncounter;
  /// Testing play type only: the collection atlas shows every entry as found.
  bool unlockAllAtlas = false;
  /// The CR8 tutorial's scripted items, by battle (at least 10 entries).
  std::vector<std::shared_ptr<engine::Template>> cr8TutorialItems;
  /// The Tote tutorial's scripted carvings, by battle (at least 5 entries).
  std::vector<std::shared_ptr<engine::Template>> toteTutorialItems;
  /// The click-me marker.
  engine::Ref<engine::Transform> clickMe;
  /// The pointing hand.
  engine::Ref<engine::Transform> Hand;
  /// The opening event's master object; the opening message lasts while its first child shows.
  engine::Ref<engine::GameObject> tutorialStartEventMaster;
  /// Where the marker points at the steps moveToCombat and moveToDoor.
  engine::Ref<engine::Transform> combatEvent;
  engine::Ref<engine::Transform> doorEvent;
  /// The map button, target of the map tip.
  engine::Ref<engine::GameObject> mapGo;
  /// Where the marker was last put.
  engine::Vec3 lastPosition{};

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Shows `keep` and destroys every other room set.
  void KeepRooms(engine::GameObject* keep);
  // Every item of the scene goes (the floor of a guided start holds nothing but its own).
  static void ClearItems();
  // The run's opening floor: its floor kind is intro and no item is left on it.
  static void ClearFloor();
  // Every map room picks its picture from its open sides, which the token's paths also read.
  static void ChooseRoomSprites();
  // The variant from the run settings, then the new run's objects and health.
  static void BindRun();
  void AddExpansionCells();
  // The testing item set's gold stack holds `goldAmount`.
  void SetTestingGold();
  // The per-frame pointers of the steps that point at something.
  void PointForStep();
  // The hand's bounce.
  engine::Tween animHand_;
};

}  // namespace game
