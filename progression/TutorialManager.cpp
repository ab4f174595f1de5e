/*
 * Prepares a run according to the chosen play type and then guides the player through the tutorial
 * steps. OnFirstFrame settles playType and starts StartGame, which keeps one set of rooms, clears
 * or creates items, binds the run and character and sets tutorialSequence. From then on that step
 * drives the rest: OnFrame points the hand and marker at the next goal, CombatStart and CombatEnd
 * move the guided battles on, and TutorialTurnStart and TutorialTurnEnd deal and remove their
 * scripted items. The routines look the run director up again after waits, since the scene may
 * have changed meanwhile.
 */
#include "progression/TutorialManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveError.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "presentation/LanguageManager.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

namespace {
// The carving deck comes to life only for Tote; for any other character it stays idle.
void SpawnDeck() {
  if (Tote* tote = Tote::Find()) tote->SpawnTote();
}
}  // namespace

namespace {

using Step = TutorialManager::TutorialSequence;

int N(Step s) { return static_cast<int>(s); }

// The height the tutorial prompt slides in to.
constexpr float kTutorialPromptY = 550;

// The prompt of the battle step a combat start moves to; empty when that step has none.
std::string PromptKeyOf(Step next) {
  // The number in the key is the distance from the start step: a battle step three places after
  // cr8start gives "tutCR83". A new step placed between them in the enum would shift these keys.
  if (N(next) >= N(Step::cr8battle1) && N(next) <= N(Step::cr8battle8))
    return "tutCR8" + std::to_string(N(next) - N(Step::cr8start));
  if (N(next) >= N(Step::toteBattle1) && N(next) <= N(Step::toteBattle4))
    return "tutTote" + std::to_string(N(next) - N(Step::toteStart));
  if (next == Step::toteChestOpen) return "tutTote5";
  return "";
}

void ShowTutorialPrompt(const std::string& key) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->tutorialText) return;
  gm->tutorialText->text = LanguageManager::TextOf(key);
  // The text is set in either case; the slide runs as a routine on the run director, so it is
  // started only while that object is active.
  if (gm->gameObject()->activeInHierarchy())
    gm->StartRoutine(gm->ShowPromptText(gm->tutorialText->transform(), kTutorialPromptY));
}

// Vector3.back: the pointers stand in front of what they point at.
constexpr engine::Vec3 kBack{0, 0, -1};
// The hand's bounce: where it starts below the point, where it goes and how long one way takes.
constexpr engine::Vec3 kHandBelowPoint{0, -0.3f, 0};
// Added to the starting offset, this takes the hand from 0.3 below the point to 0.1 right of it
// and 0.1 below, if its parent is unscaled.
constexpr engine::Vec3 kHandBounce{0.1f, 0.2f, 0};
// The tween runs back and forth, so a full bounce lasts one second.
constexpr float kHandBounceTime = 0.5f;
constexpr float kMoveHandTime = 1.5f;
// Where the marker goes once the opening message is read.
constexpr engine::Vec3 kChestPoint{0, -2.6f, 0};

// Where an object stands in the world: a screen-space interface element (the rotate button) is
// placed in screen points, which the main camera turns into the world point under it.
engine::Vec3 WorldPointOf(const engine::Transform* t) {
  // Objects without a RectTransform are already in world space and keep their position, as does
  // everything when there is no main camera.
  const engine::Vec3 at = t->position();
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !t->gameObject()->GetComponent<engine::RectTransform>()) return at;
  engine::Vec3 world = camera->ScreenToWorldPoint({at.x, at.y});
  // Drops the depth the camera gives; callers that want the pointer in front add kBack themselves.
  world.z = 0;
  return world;
}

// The scripted items of each CR8 battle, as indices into cr8TutorialItems.
const std::vector<int> kCr8BattleItems[] = {{0},       {1, 1}, {2},    {3, 4},
                                            {7, 7, 5}, {8, 6}, {2, 1}, {7, 7, 9}};

// These range tests, like the step arithmetic further down, rely on the battle steps standing next
// to each other in the enum.
bool InCr8Battle(Step s) { return N(s) >= N(Step::cr8battle1) && N(s) <= N(Step::cr8battle8); }
bool InToteBattle(Step s) { return N(s) >= N(Step::toteBattle1) && N(s) <= N(Step::toteBattle4); }

}  // namespace

PD_REGISTER_COMPONENT(TutorialManager) {}

// Null unless the scene's tutorial is in testing mode, so a caller can use the result both as the
// test and as the source of the testing settings. Before OnFirstFrame, playType still holds the
// scene's own value.
const TutorialManager* TutorialManager::Testing() {
  const auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
  return tutorial && tutorial->playType == PlayType::testing ? tutorial : nullptr;
}

// The order sets the priority: a requested tutorial wins over a save to load, which wins over a
// completed tutorial. The scene's own playType is the fallback, also for a tutorial with a
// character not listed here, in which case the save flags are not looked at.
TutorialManager::PlayType TutorialManager::ChoosePlayType() const {
  const Singleton* settings = Singleton::Instance();
  if (!settings) return playType;
  if (settings->doTutorial) {
    switch (settings->character) {
      case CharacterName::Purse:
        return PlayType::tutorial;
      case CharacterName::CR8:
        return PlayType::cr8Tutorial;
      case CharacterName::Tote:
        return PlayType::totetorial;
      default:
        return playType;
    }
  }
  if (settings->loadSave) return PlayType::loadGame;
  if (settings->completedTutorial) return PlayType::release;
  return playType;
}

void TutorialManager::OnFirstFrame() {
  if (versionText) versionText->text = "v" + versionTextString;
  // Must come before StartGame is started, as that routine branches on it.
  playType = ChoosePlayType();
  StartRoutine(StartGame());
  // For a saved game the loading screen stays up, because StartGame has yet to load it; that
  // branch hides the screen itself when there is nothing to load with.
  if (playType != PlayType::loadGame) Loading::Hide();
}

void TutorialManager::OnFrame() {
  // Set again each frame, so a change of timeScale while testing takes effect on the next one.
  if (playType == PlayType::testing) engine::Time::SetTimeScale(timeScale);
  // The opening counts as shown while the first child of its master object is active; closing that
  // child is what lets the tutorial move on.
  const bool openingShown =
      tutorialStartEventMaster && tutorialStartEventMaster->transform()->childCount() > 0 &&
      tutorialStartEventMaster->transform()->GetChild(0)->gameObject()->activeSelf();
  if (tutorialStartEventMaster && !openingShown && tutorialSequence == Step::done)
    engine::Destroy(tutorialStartEventMaster.Get());
  // The step changes at once, so the marker is placed a single time; returning leaves the new step
  // to the next frame.
  if (!openingShown && tutorialSequence == Step::openingMessage) {
    ShowClickMe(kChestPoint, false, false);
    tutorialSequence = Step::moveToChest;
    return;
  }
  GameManager* gm = GameManager::Instance.Get();
  // Setting out is taken as having followed the marker, so the pointers go away before the next
  // step.
  if (tutorialSequence == Step::moveToChest && gm && gm->travelling) {
    HideClickMe();
    tutorialSequence = Step::organizeChest;
  } else if (tutorialSequence == Step::done) {
    const Player* player = engine::World::FindObjectOfType<Player>();
    const bool tote = player && player->chosenCharacter &&
                      player->chosenCharacter->characterName == CharacterName::Tote;
    // Tote stays at done because CheckStartToteTutorialLevelUp still has a prompt to show and
    // refuses once the step is trulyDone. A missing player or character counts as not Tote.
    if (!tote) {
      HideClickMe();
      tutorialSequence = Step::trulyDone;
    }
  } else {
    PointForStep();
  }
}

// Runs each frame outside the steps handled by OnFrame. That is cheap on the pointers, since
// ShowClickMe ignores a position it has already been given and so does not restart the bounce.
void TutorialManager::PointForStep() {
  GameManager* gm = GameManager::Instance.Get();
  switch (tutorialSequence) {
    case Step::rotateItem:
      // Stops pointing as soon as the run director reports that the rotate hint was shown.
      if (gm && !gm->rotateTutorialShown && gm->rotateButton) {
        ShowClickMe(WorldPointOf(gm->rotateButton->transform()) + kBack, true, false);
        gm->ShowTutorialText("Rotate the items");
      }
      break;
    case Step::openMap:
    case Step::openMap2:
      if (mapGo) {
        const engine::Vec3 at = WorldPointOf(mapGo->transform());
        ShowClickMe({at.x, at.y, 0}, true, false);
      }
      if (gm) gm->ShowTutorialText("Click the map");
      break;
    // The combat marker gives way as soon as the player travels; while waiting, it follows
    // combatEvent if that moves.
    case Step::moveToCombat:
      if (gm && gm->travelling)
        HideClickMe();
      else if (combatEvent)
        ShowClickMe(combatEvent->position() + kBack, false, false);
      break;
    case Step::moveToDoor:
      if (doorEvent) ShowClickMe(doorEvent->position() + kBack, false, false);
      break;
    default:
      break;
  }
}

// Points the bouncing hand, and the marker unless onlyHand is set, at a world position. With
// onlyHand the marker is left as it was, not hidden.
void TutorialManager::ShowClickMe(engine::Vec3 position, bool onlyHand, bool forceShow) {
  const engine::Vec3 d = position - lastPosition;
  // Compares the squared distance, so anything nearer than 0.00001 units counts as the same place.
  // HideClickMe does not reset lastPosition, so showing the same place again after hiding needs
  // forceShow.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f && !forceShow) return;
  lastPosition = position;
  if (clickMe && !onlyHand) {
    clickMe->gameObject()->SetActive(true);
    clickMe->SetPosition(position);
  }
  if (!Hand) return;
  Hand->gameObject()->SetActive(true);
  // The old bounce must end before the hand is moved, or it would go on writing its own positions.
  // The new target is then read from the hand's local position, so the hand has to be placed
  // first.
  engine::KillTweens(Hand.Get());
  Hand->SetPosition(position + kHandBelowPoint);
  animHand_ =
      engine::TweenLocalMove(Hand.Get(), Hand->localPosition() + kHandBounce, kHandBounceTime)
          .SetLoops(-1, engine::LoopType::Yoyo);
}

// Shows a dragging gesture: the hand glides evenly from start to target in 1.5 seconds, jumps back
// and repeats. It replaces a running bounce and leaves lastPosition unchanged.
void TutorialManager::ShowMoveHand(engine::Vec2 start, engine::Vec2 target) {
  if (!Hand) return;
  engine::KillTweens(Hand.Get());
  Hand->gameObject()->SetActive(true);
  Hand->SetPosition({start.x, start.y, 0});
  animHand_ = engine::TweenMove(Hand.Get(), {target.x, target.y, 0}, kMoveHandTime)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart);
}

// Hides the hand alone and leaves the marker up, whereas HideClickMe removes both.
void TutorialManager::HideHand() {
  if (!Hand) return;
  engine::KillTweens(Hand.Get());
  Hand->gameObject()->SetActive(false);
}

// Switches the hand on where it last stood; position, movement and marker are not touched.
void TutorialManager::ReShowClickMe() {
  if (Hand) Hand->gameObject()->SetActive(true);
}

void TutorialManager::ShowMapTip() {
  // In these two steps PointForStep already points at the map.
  if (tutorialSequence == Step::openMap || tutorialSequence == Step::openMap2) return;
  if (!mapGo) return;
  const engine::Vec3 at = WorldPointOf(mapGo->transform());
  // Forced, so the tip appears even if the pointers were last shown at this very place and hidden
  // since.
  ShowClickMe({at.x, at.y, 0}, false, true);
}

// Destroys each room set except the one given; with null, none is left. Sets the scene lacks are
// skipped.
void TutorialManager::KeepRooms(engine::GameObject* keep) {
  for (engine::GameObject* rooms :
       {tutorialRooms.Get(), cr8TutorialRooms.Get(), toteTutorialRooms.Get(), testingRooms.Get(),
        tovikanRooms.Get()}) {
    if (!rooms) continue;
    if (rooms != keep) {
      engine::Destroy(rooms);
      continue;
    }
    // The set joins the floor's rooms, where the token walks and the next floor's build clears
    // them; its rooms keep their map cells.
    if (engine::GameObject* parent = engine::World::FindWithTag("RoomsParent")) {
      // The set keeps its local values under the new parent, and its position is then zeroed so
      // that it lines up with the parent's origin.
      rooms->transform()->SetParent(parent->transform(), false);
      rooms->transform()->SetLocalPosition({0, 0, 0});
    } else {
      engine::Log::Warn("TutorialManager: no object tagged RoomsParent; the room set stays apart");
    }
    rooms->SetActive(true);
  }
}

// Puts the level back to the intro floor and destroys the items in the scene. It has to run before
// the starting kit is spawned, or the kit would go too.
void TutorialManager::ClearFloor() {
  if (GameManager* gm = GameManager::Instance.Get(); gm && gm->dungeonLevel)
    gm->dungeonLevel->currentFloor = DungeonLevel::Floor::intro;
  ClearItems();
}

void TutorialManager::ChooseRoomSprites() {
  for (DungeonRoom* room : engine::World::FindObjectsOfType<DungeonRoom>()) room->ChooseSprite();
}

void TutorialManager::ClearItems() {
  for (Item2* item : engine::World::FindObjectsOfType<Item2>(true))
    engine::Destroy(item->gameObject());
}

// Takes the run type from the Singleton and then starts the run. Settings must therefore be
// written before this call, and StartGame asks for run properties only after it.
void TutorialManager::BindRun() {
  RunTypeManager* runs = RunTypeManager::Instance();
  if (!runs) {
    engine::Log::Error("TutorialManager: the scene has no RunTypeManager; the run is not bound");
    return;
  }
  runs->AssignRunTypeFromSingleton();
  runs->StartNewRun();
}

// Gives goldAmount to the first gold stack among the testing items and leaves further stacks
// alone. The caller checks that testingItems is set.
void TutorialManager::SetTestingGold() {
  for (StackableItem* stack : testingItems->GetComponentsInChildren<StackableItem>(true)) {
    const Item2* item = stack->gameObject()->GetComponent<Item2>();
    if (item && Item2::ShareItemTypes({Item2::ItemType::Gold}, item->itemType)) {
      stack->amount = goldAmount;
      return;
    }
  }
}

void TutorialManager::AddExpansionCells() {
  // An existing cell is needed only to find the parent under which the new ones belong; without
  // one nothing is added.
  GridSquare* any = engine::World::FindObjectOfType<GridSquare>();
  engine::Transform* parent = any ? any->transform()->parent() : nullptr;
  if (!parent || !gridPrefab) return;
  // Nine cells: the row y = 2 from x = -2 to 2, then the column x = -2 from y = 1 down to -2.
  const int cells[][2] = {{-2, 2}, {-1, 2}, {0, 2},   {1, 2},  {2, 2},
                          {-2, 1}, {-2, 0}, {-2, -1}, {-2, -2}};
  for (const auto& c : cells)
    if (GridSquare::GetGridSquare(c[0], c[1])) {
      continue;  // a backpack that already has the cell keeps it single
    } else if (engine::GameObject* cell =
                   engine::Instantiate(*gridPrefab, std::nullopt, std::nullopt, parent))
      cell->transform()->SetLocalPosition({static_cast<float>(c[0]), static_cast<float>(c[1]), 0});
  // Comes last so that the resize finds the new cells in place.
  if (auto* levelUp = engine::World::FindObjectOfType<LevelUpManager>()) levelUp->ResizeBackpack();
}

// Waits for the end of the frame and a physics step before touching the scene, then sets up the
// run for playType. The branches share an order: rooms first, then the step, then BindRun, and the
// character after it.
engine::Routine TutorialManager::StartGame() {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) {
    // Only a game scene's run can be prepared; a scene without its run director has none.
    engine::Log::Warn("TutorialManager: no run director in the scene; nothing to start");
    co_return;
  }
  Player* player = engine::World::FindObjectOfType<Player>();
  Singleton* settings = Singleton::Instance();
  using Kind = RunType::RunProperty::Type;
  // The carving deck comes to life for Tote after the character is bound (SpawnTote below).
  switch (playType) {
    case PlayType::tutorial:
      ClearFloor();
      // The welcome is shown unless the settings ask to skip it; without settings it is shown.
      if (tutorialEvent) tutorialEvent->SetActive(!(settings && settings->SkipTutorialWelcome));
      KeepRooms(tutorialRooms.Get());
      if (testingItems) engine::Destroy(testingItems.Get());
      ChooseRoomSprites();
      gm->ShowMap();
      if (auto* spawner = engine::World::FindObjectOfType<DungeonSpawner>())
        spawner->SetAllEncounters();
      else
        engine::Log::Warn("TutorialManager: no floor builder; the tutorial's rooms get no enemies");
      // OnFrame takes over from here and moves on once the opening is no longer shown.
      tutorialSequence = Step::openingMessage;
      BindRun();
      if (player) player->ChoseCharacter();
      SpawnDeck();
      break;
    case PlayType::testing:
      // Sets the floor directly instead of calling ClearFloor, which would also destroy the
      // testing items that are switched on below.
      if (gm->dungeonLevel) gm->dungeonLevel->currentFloor = DungeonLevel::Floor::intro;
      if (tutorialEvent) engine::Destroy(tutorialEvent.Get());
      KeepRooms(testingRooms.Get());
      ChooseRoomSprites();
      if (auto* spawner = engine::World::FindObjectOfType<DungeonSpawner>())
        co_await spawner->SetAllRoomSpritesAndEncounters();
      else
        engine::Log::Warn("TutorialManager: no floor builder; the first floor has no enemies");
      // The room setup took physics steps: look the run director and the figure up again.
      if (!(gm = GameManager::Instance.Get())) co_return;
      player = engine::World::FindObjectOfType<Player>();
      tutorialSequence = Step::done;
      // Activated before the gold is set; the stack is searched for under this object.
      if (testingItems) {
        testingItems->SetActive(true);
        SetTestingGold();
      }
      if (expandInventory) AddExpansionCells();
      if (settings) {
        // The testing choices overwrite the player's settings here because BindRun reads the run
        // type from them.
        settings->runType = testingRunType;
        settings->character = characterName;
      }
      BindRun();
      if (player) {
        // The kit is the forced character's, not the one the scene started with.
        player->ChooseCharacterSimpleStart();
        // Asked after BindRun, so the answer belongs to the run that has just been started.
        if (!RunTypeManager::CheckForRunProperty(Kind::dontStartWithStandard))
          player->SpawnObjects();
        player->ChoseCharacter();
        player->SetBagSize();
      }
      SpawnDeck();
      gm->SetLevelFromBeginning();
      break;
    case PlayType::loadGame:
      if (testingItems) engine::Destroy(testingItems.Get());
      tutorialSequence = Step::done;
      if (settings && settings->loadSave) {
        // The fade gets one second to cover the screen before the save is loaded. Both routines
        // run on other components, so they do not depend on this one continuing.
        gm->StartRoutine(gm->ShowFadeOut());
        co_await engine::WaitSeconds{1};
        if (auto* saves = engine::World::FindObjectOfType<SaveManager>())
          saves->StartRoutine(saves->Load(settings->saveNumber));
        else
          Loading::Hide();
      } else {
        Loading::Hide();
      }
      break;
    // Both character tutorials take the same path; they differ in the rooms, the starting step and
    // the core created for CR8.
    case PlayType::cr8Tutorial:
    case PlayType::totetorial: {
      const bool cr8 = playType == PlayType::cr8Tutorial;
      ClearFloor();
      KeepRooms(cr8 ? cr8TutorialRooms.Get() : toteTutorialRooms.Get());
      if (testingItems) engine::Destroy(testingItems.Get());
      ChooseRoomSprites();
      tutorialSequence = cr8 ? Step::cr8start : Step::toteStart;
      // Created after ClearFloor, which would destroy any Item2 already in the scene.
      if (cr8 && cr8CorePrefab) engine::Instantiate(*cr8CorePrefab, engine::Vec3{0, 0, 0}, 0.0f);
      BindRun();
      if (player) {
        player->ChoseCharacter();
        player->SetBagSize();
      }
      SpawnDeck();
      break;
    }
    default:  // release, and any other value
      ClearFloor();
      // The result is not used: the run starts even if the flag could not be saved.
      WritePlayedBefore();
      KeepRooms(tovikanRooms.Get());
      if (testingItems) engine::Destroy(testingItems.Get());
      if (auto* spawner = engine::World::FindObjectOfType<DungeonSpawner>()) {
        co_await spawner->SetAllRoomSpritesAndEncounters();
        // Comes after the rooms have received their sprites and encounters.
        spawner->FindSpawn();
      } else {
        engine::Log::Warn("TutorialManager: no floor builder; the first floor has no enemies");
      }
      tutorialSequence = Step::done;
      // The room setup took two physics steps: look the run director and the figure up again.
      if (!(gm = GameManager::Instance.Get())) co_return;
      player = engine::World::FindObjectOfType<Player>();
      gm->StartRoutine(gm->MoveItems({0, 0}));
      BindRun();
      if (player) {
        if (!RunTypeManager::CheckForRunProperty(Kind::dontStartWithStandard))
          player->SpawnObjects();
        player->ChoseCharacter();
        player->SetBagSize();
        SpawnDeck();
        // The extra figure appears only if the run asks for it and a template is set.
        if (RunTypeManager::CheckForRunProperty(Kind::startFromTovik) && tovikan) {
          engine::Transform* parent = player->transform()->parent();
          if (engine::GameObject* npc =
                  engine::Instantiate(*tovikan, std::nullopt, std::nullopt, parent)) {
            // The figure stands one unit left of the spawn point and keeps its template's height;
            // without a spawn point its x is -1.
            const float spawnX = gm && gm->spawnPosition ? gm->spawnPosition->position().x : 0;
            npc->transform()->SetLocalPosition(
                {spawnX - 1, npc->transform()->localPosition().y, -2.5f});
          }
        }
      }
      gm->SetLevelFromBeginning();
      // TODO(app work): IAnalysis::LevelStart once the analytics service has it.
      break;
  }
}

// Records that the game has been played. Opening, setting and committing are one attempt: a
// SaveError from any of them is logged and gives false, and the caller can carry on.
bool TutorialManager::WritePlayedBefore(const engine::SaveSettings& file) {
  try {
    engine::SaveFile save = engine::SaveFile::Open(file);
    save.Set("playedBefore", true);
    save.Commit();
    return true;
  } catch (const engine::SaveError& e) {
    // Never delete the default file to mend this: the publisher's currencies live in it too.
    engine::Log::Error("Save was corrupted - replacing");
    engine::Log::Error(
        std::string("TutorialManager: playedBefore not written, the file is kept: ") + e.what());
    return false;
  }
}

// Creates the scripted items for one CR8 battle, counted from 0: num 4 creates two of item 7 and
// one of item 5. An out-of-range number creates nothing.
engine::Routine TutorialManager::battle1(int num) {
  if (num < 0 || num >= static_cast<int>(std::size(kCr8BattleItems))) co_return;
  // The whole list is checked before anything is created, so a battle gets its full set or
  // nothing. The largest index in the table is 9, so cr8TutorialItems needs ten entries to serve
  // each battle.
  for (int index : kCr8BattleItems[num])
    if (index >= static_cast<int>(cr8TutorialItems.size()) || !cr8TutorialItems[index]) {
      engine::Log::Error("TutorialManager: the CR8 tutorial has no item " + std::to_string(index) +
                         " for battle " + std::to_string(num + 1));
      co_return;
    }
  for (int index : kCr8BattleItems[num])
    engine::Instantiate(*cr8TutorialItems[index], engine::Vec3{0, 0, 0}, 0.0f);
  GameManager* gm = GameManager::Instance.Get();
  if (gm) gm->StartRoutine(gm->MoveItems({0, 0}));
  // The new items get two rounds of frame end and physics step before reorganizing starts, and the
  // run director is looked up again because it may be gone by then.
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if ((gm = GameManager::Instance.Get())) gm->StartReorganization();
}

// Moves a guided tutorial on to its next battle and shows that battle's prompt. The upper bounds
// leave out the last battles, so another combat does not push the step past cr8battle8 or
// toteBattle4.
void TutorialManager::CombatStart() {
  const int step = N(tutorialSequence);
  const bool guidedBattleAhead = (step >= N(Step::cr8start) && step < N(Step::cr8battle8)) ||
                                 (step >= N(Step::toteStart) && step < N(Step::toteBattle4)) ||
                                 tutorialSequence == Step::toteChest;
  if (guidedBattleAhead) {
    tutorialSequence = static_cast<Step>(step + 1);
    ShowTutorialPrompt(PromptKeyOf(tutorialSequence));
  } else if (tutorialSequence == Step::toteLevelUp) {
    ShowTutorialPrompt("tutTote6");
    tutorialSequence = Step::trulyDone;
  }
  GameManager* gm = GameManager::Instance.Get();
  // Hidden at the start of a combat whatever the step, so outside the tutorials too.
  if (gm && gm->rotateButton) gm->rotateButton->SetActive(false);
}

void TutorialManager::CombatEnd() {
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->tutorialText && gm->gameObject()->activeInHierarchy())
    gm->StartRoutine(gm->HidePromptText(gm->tutorialText->transform(), 1500));
  // Leaves the battle range, so turns no longer deal scripted carvings; the next CombatStart moves
  // on from toteChest.
  if (tutorialSequence == Step::toteBattle4) tutorialSequence = Step::toteChest;
}

// Deals the items for the current guided battle. The battle's distance from the first one is the
// index into the tables, so the first battle passes 0. Outside the guided battles nothing happens.
void TutorialManager::TutorialTurnStart() {
  if (InCr8Battle(tutorialSequence))
    StartRoutine(battle1(N(tutorialSequence) - N(Step::cr8battle1)));
  if (InToteBattle(tutorialSequence))
    StartRoutine(SpawnToteItems(N(tutorialSequence) - N(Step::toteBattle1)));
}

// Replaces Tote's carvings with those scripted for one battle: num 2 deals carvings 0, 2 and 3.
// The old ones are destroyed first, so turns do not pile them up.
engine::Routine TutorialManager::SpawnToteItems(int num) {
  Tote* tote = Tote::Find();
  if (!tote) co_return;
  tote->DestroyAllCarvings();
  // The carvings each guided battle deals, as indices into toteTutorialItems.
  static const std::vector<std::vector<size_t>> kDeals = {{0, 0, 0}, {1}, {0, 2, 3}, {0, 2, 4}};
  if (num < 0 || num >= static_cast<int>(kDeals.size())) co_return;
  engine::GameObject* itemParent = engine::World::FindWithTag("ItemParent");
  for (size_t index : kDeals[static_cast<size_t>(num)]) {
    // Unlike battle1, a missing entry costs only that carving; the others are still dealt.
    if (index >= toteTutorialItems.size() || !toteTutorialItems[index]) {
      engine::Log::Warn("TutorialManager: toteTutorialItems has no carving " +
                        std::to_string(index) + " for the guided battle");
      continue;
    }
    // Created far away from the play area; the deck takes the carvings over in
    // AssignAllCardsAfterLoad at the end.
    engine::Instantiate(*toteTutorialItems[index], engine::Vec3{-999, -999, -999}, 0.0f,
                        itemParent ? itemParent->transform() : nullptr);
  }
  // The wait lets the destroyed carvings go and the new ones start up before the deck collects its
  // cards. Tote is searched for again, as the earlier pointer may not outlive it.
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (Tote* deck = Tote::Find()) deck->AssignAllCardsAfterLoad();
}

// Clears what TutorialTurnStart dealt, so the next turn begins with a fresh set. For CR8 the items
// of type Core are spared; for Tote the carvings go.
void TutorialManager::TutorialTurnEnd() {
  if (InCr8Battle(tutorialSequence))
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (std::find(item->itemType.begin(), item->itemType.end(), Item2::ItemType::Core) ==
          item->itemType.end())
        ItemMovement::DelayDestroy(*item);
  if (InToteBattle(tutorialSequence))
    if (Tote* tote = Tote::Find()) tote->DestroyAllCarvings();
}

// Shows Tote's level-up prompt once. It borrows CombatStart for this, which shows "tutTote6" and
// sets trulyDone, so later calls return early; the rotate button is hidden along the way.
void TutorialManager::CheckStartToteTutorialLevelUp() {
  const Player* player = engine::World::FindObjectOfType<Player>();
  if (!player || !player->chosenCharacter ||
      player->chosenCharacter->characterName != CharacterName::Tote ||
      tutorialSequence == Step::trulyDone)
    return;
  tutorialSequence = Step::toteLevelUp;
  CombatStart();
}

// Takes away marker and hand and ends the hand's movement through the handle that ShowClickMe and
// ShowMoveHand store. A call while nothing is shown does no harm.
void TutorialManager::HideClickMe() {
  if (clickMe) clickMe->gameObject()->SetActive(false);
  animHand_.Kill();
  if (Hand) Hand->gameObject()->SetActive(false);
}

// lastPosition and animHand_ are not described: they are working state that ShowClickMe sets while
// the game runs.
void TutorialManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "versionText", versionText);
  engine::Field(v, "versionTextString", versionTextString);
  engine::Field(v, "tutorialSequence", tutorialSequence);
  engine::Field(v, "playType", playType);
  engine::Field(v, "characterName", characterName);
  engine::Field(v, "testingRunType", testingRunType);
  engine::Field(v, "tutorialEvent", tutorialEvent);
  engine::Field(v, "tutorialRooms", tutorialRooms);
  engine::Field(v, "cr8TutorialRooms", cr8TutorialRooms);
  engine::Field(v, "toteTutorialRooms", toteTutorialRooms);
  engine::Field(v, "testingRooms", testingRooms);
  engine::Field(v, "tovikanRooms", tovikanRooms);
  engine::Field(v, "cr8CorePrefab", cr8CorePrefab);
  engine::Field(v, "testingItems", testingItems);
  engine::Field(v, "goldAmount", goldAmount);
  engine::Field(v, "gridPrefab", gridPrefab);
  engine::Field(v, "expandInventory", expandInventory);
  engine::Field(v, "disableLevelingUp", disableLevelingUp);
  engine::Field(v, "timeScale", timeScale);
  engine::Field(v, "tovikan", tovikan);
  engine::Field(v, "tutorialStartEventMaster", tutorialStartEventMaster);
  engine::Field(v, "alwaysGenerateReorganizeItem", alwaysGenerateReorganizeItem);
  engine::Field(v, "allowCursesToBeMoved", allowCursesToBeMoved);
  engine::Field(v, "unlockAllAtlas", unlockAllAtlas);
  engine::Field(v, "getRelics", getRelics);
  engine::Field(v, "moveThroughBlockedItems", moveThroughBlockedItems);
  engine::Field(v, "reorganizeItem", reorganizeItem);
  engine::Field(v, "showAllEventOptions", showAllEventOptions);
  engine::Field(v, "enemyEncounter", enemyEncounter);
  engine::Field(v, "eventEncounter", eventEncounter);
  engine::Field(v, "cr8TutorialItems", cr8TutorialItems);
  engine::Field(v, "toteTutorialItems", toteTutorialItems);
  engine::Field(v, "clickMe", clickMe);
  engine::Field(v, "Hand", Hand);
  engine::Field(v, "combatEvent", combatEvent);
  engine::Field(v, "doorEvent", doorEvent);
  engine::Field(v, "mapGo", mapGo);
}

}  // namespace game
