// The run director's tutorial hooks, backpack-view buttons, side panels and keyboard controls.
#include <algorithm>
#include <any>
#include <limits>
#include <string>
#include <vector>

#include "app/AdButton.h"
#include "app/IAnalysis.h"
#include "backpack/CR8Manager.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "progression/PlayerStatsDisplay.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextTut1{engine::ContentKind::TextKey, "tut1"};
// StartTutorial2 shows this text and StartTutorialInit the next one, so the numbers in the keys do
// not follow the method names.
const engine::ContentName kTextTut2{engine::ContentKind::TextKey, "tut2"};
// Replaces the after-battle button's label once OfferPendingLevelUp finds no further level ready.
const engine::ContentName kTextGm14{engine::ContentKind::TextKey, "gm14"};
// The banner's way out after the win banner.
const engine::ContentName kBigAnnouncementEndState{engine::ContentKind::AnimatorState,
                                                   "bigAnnouncementEnd"};

using Step = TutorialManager::TutorialSequence;
using Phase = GameFlowManager::BattlePhase;

// The tutorial panel's text area while a tutorial prompt shows.
constexpr engine::Vec2 kTutorialPanelTextSize{650, 180};
constexpr float kTutorialPanelY = 550;
// Where the world-space hint stands.
constexpr engine::Vec3 kHintPosition{0, -3.5f, 0};
// How far the backpack view slides up for a tall offer, and how long it takes.
constexpr float kInventoryLift = 0.75f;
constexpr float kInventorySlideTime = 0.3f;
// The darkening of a cell outside a forced placement's allowed cells.
constexpr float kOutsideCellShade = 0.45f;

// Null when no service core runs or no window manager is registered with it; both callers test for
// that before using the result.
IUI* UI() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IUI>() : nullptr;
}

// An unset reference is ignored, so callers can pass optional scene objects without testing them
// first.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Tests the whole parent chain: an object that is switched on under an inactive parent counts as
// not shown.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

// False when there is no tutorial manager. A true result therefore also proves the reference is
// set, and TutorialHideClickMe and RotateAll dereference it on that ground.
bool AtStep(const engine::Ref<TutorialManager>& tutorial, std::initializer_list<Step> steps) {
  return tutorial &&
         std::find(steps.begin(), steps.end(), tutorial->tutorialSequence) != steps.end();
}

// Plays a state from its start on the first animator of the object or below it, inactive ones
// included; nothing when there is none.
void PlayFirstAnimator(engine::GameObject* object, const char* state) {
  if (!object) return;
  if (auto* animator = object->GetComponentInChildren<engine::Animator>(true))
    animator->Play(state, -1, 0);
}

// Sets the text of the first label on the object or below it (world or screen text).
void SetObjectText(engine::GameObject* object, const std::string& text, bool includeInactive) {
  if (!object) return;
  // A world label wins when the object has both kinds; the screen label is looked for only when no
  // world label is found.
  if (auto* world = object->GetComponentInChildren<engine::WorldLabel>(includeInactive))
    world->SetDisplayedText(text);
  else if (auto* label = object->GetComponentInChildren<engine::Label>(includeInactive))
    label->text = text;
}

// The first child of a panel, sized for a tutorial prompt.
void SizeFirstChild(engine::Transform* panel, engine::Vec2 size) {
  if (!panel || panel->childCount() == 0) return;
  if (auto* rect = panel->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>())
    rect->SetSizeDelta(size);
}

// The enemy a "left shift" moves the target to: among the living enemies other than the target,
// the nearest one to its right, else the left-most of them; null when none is left.
Enemy* NextTargetOf(const Enemy* target, const std::vector<Enemy*>& enemies) {
  // The target must not be null; SwitchTarget checks it before calling.
  const float fromX = target->transform()->position().x;
  Enemy* right = nullptr;
  Enemy* leftMost = nullptr;
  for (Enemy* enemy : enemies) {
    if (enemy == target || enemy->dead) continue;
    const float x = enemy->transform()->position().x;
    // With the target at x = 2 and others at -1, 4 and 6, this picks 4; from 6 nothing lies
    // further right, so the choice wraps to -1. The comparison is strict, so an enemy at exactly
    // the target's x never counts as right of it and can be reached only through the wrap.
    if (x > fromX && (!right || x < right->transform()->position().x)) right = enemy;
    if (!leftMost || x < leftMost->transform()->position().x) leftMost = enemy;
  }
  return right ? right : leftMost;
}

// Where the side panels' window templates are.
const std::string kWindowFolder = "Prefabs/UI/";

// Ends the side panel's viewing when its window could not open.
engine::Task<void> WatchAsyncOpen(engine::Task<uint64_t> open, engine::Ref<GameManager> director,
                                  std::string windowName) {
  // The director and the name are taken by value because the task outlives the call that started
  // it. The director may be gone by the time the window answers, hence the test after the wait. An
  // id of 0 means the window did not open.
  const uint64_t id = co_await std::move(open);
  if (id != 0 || !director) co_return;
  engine::Log::Warn("GameManager: the window " + windowName + " did not open");
  director->viewingEvent = false;
}

}  // namespace

// The methods of this area that the scene's buttons call by name. Method registration needs no
// order with the type's own registration.
[[maybe_unused]] static const bool kTutorialMethodsRegistered = [] {
  using engine::TypeRegistry;
  // The string is what a button looks up, so it has to stay the same even if the C++ method is
  // renamed.
  TypeRegistry::Method<GameManager>("ShowTapItemTutorial2", &GameManager::ShowTapItemTutorial2);
  TypeRegistry::Method<GameManager>("StartTutorial2", &GameManager::StartTutorial2);
  // The extra template argument is the type of the one parameter the button passes along.
  TypeRegistry::Method<GameManager, float>("RotateAll", &GameManager::RotateAll);
  TypeRegistry::Method<GameManager>("MoveUpInventoryTrans", &GameManager::MoveUpInventoryTrans);
  TypeRegistry::Method<GameManager>("MoveDownInventoryTrans", &GameManager::MoveDownInventoryTrans);
  TypeRegistry::Method<GameManager>("ShowItemAtlas", &GameManager::ShowItemAtlas);
  TypeRegistry::Method<GameManager>("ShowStats", &GameManager::ShowStats);
  TypeRegistry::Method<GameManager>("ShowOptions", &GameManager::ShowOptions);
  TypeRegistry::Method<GameManager>("ClearLevelUp", &GameManager::ClearLevelUp);
  return true;
}();

// ---- Tutorial hooks ----

void GameManager::ShowTutorialText(const std::string& msg) {
  if (!tutorialText2) return;
  SetObjectText(tutorialText2.Get(), msg, true);
  tutorialText2->SetActive(true);
  // A screen-space hint is placed in screen points: at those of the world point.
  const engine::Camera* camera = engine::Camera::main();
  // Both a camera and a RectTransform are needed for the conversion; lacking either, the hint is
  // put at the world point itself.
  if (camera && tutorialText2->GetComponent<engine::RectTransform>()) {
    const engine::Vec2 at = camera->WorldToScreenPoint(kHintPosition);
    tutorialText2->transform()->SetPosition({at.x, at.y, 0});
  } else {
    tutorialText2->transform()->SetPosition(kHintPosition);
  }
}

void GameManager::HideTutorialText() { Show(tutorialText2, false); }

void GameManager::TutorialHideClickMe() {
  // At any other step the pointer and the hint stay up, as they may belong to a prompt this call
  // must not end.
  if (!AtStep(tutorialManager,
              {Step::openMap, Step::firstCombat, Step::firstDescription, Step::firstAPAD}))
    return;
  tutorialManager->HideClickMe();
  HideTutorialText();
}

// An item can carry several types and matches if any of them is the wanted one. With several
// matching items the first one found is returned, and null when there is none.
Item2* GameManager::GetTutorialItem(Item2Types::ItemType itemType) {
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (std::find(item->itemType.begin(), item->itemType.end(), itemType) != item->itemType.end())
      return item;
  return nullptr;
}

void GameManager::ShowAPTutorial() {
  // The pointer needs an item to point at, but the hint text below is shown even when no
  // consumable exists.
  if (Item2* item = GetTutorialItem(Item2Types::ItemType::Consumable); item && tutorialManager)
    tutorialManager->ShowClickMe(item->transform()->position(), true, true);
  ShowTutorialText("Use consumables to restore energy");
}

void GameManager::ShowTapItemTutorial1() {
  if (Item2* item = GetTutorialItem(Item2Types::ItemType::Weapon); item && tutorialManager)
    tutorialManager->ShowClickMe(item->transform()->position(), true, true);
  ShowTutorialText("Double click item to use it");
}

void GameManager::ShowTapItemTutorial2() {
  // The lookup is an optional callback and may also yield null; in both cases the pointer is
  // skipped and the panel text still changes.
  ItemMovement* described = describedItem ? describedItem() : nullptr;
  if (described && tutorialManager)
    tutorialManager->ShowClickMe(described->transform()->position(), true, true);
  if (!tutorialText) return;
  SizeFirstChild(tutorialText->transform(), kTutorialPanelTextSize);
  tutorialText->text = "Click the item again to use it.";
  // Routines are started only while this object is active in the scene. The text above is set
  // either way, so an inactive director leaves the new text in place without the slide.
  if (gameObject()->activeInHierarchy())
    StartRoutine(ShowPromptText(tutorialText->transform(), kTutorialPanelY));
}

void GameManager::StartTutorial2() {
  if (!tutorialText) return;
  SizeFirstChild(tutorialText->transform(), kTutorialPanelTextSize);
  tutorialText->text = LanguageManager::TextOf(kTextTut1);
  if (gameObject()->activeInHierarchy())
    StartRoutine(ShowPromptText(tutorialText->transform(), kTutorialPanelY));
}

engine::Routine GameManager::StartTutorialInit() {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (tutorialText) tutorialText->text = LanguageManager::TextOf(kTextTut2);
}

engine::Routine GameManager::StartTutorial() {
  // Lets three full rounds of frame end and fixed step pass before the backpack's depth is set,
  // and a fourth after it, so the move prompt appears only once that change has been through a
  // frame.
  for (int i = 0; i < 3; ++i) {
    co_await engine::EndOfFrame{};
    co_await engine::NextFixedStep{};
  }
  SetInventoryDepth(10, true);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  // ResetColors reads this flag: together with the trulyDone step it turns on the shading of cells
  // outside the allowed areas.
  inSpecialReorg = true;
  if (fadeOut) {
    fadeOut->SetActive(true);
    PlayFirstAnimator(fadeOut.Get(), "fadeInPartial");
  }
  ShowStartMoveTutorial();
}

void GameManager::ShowStartMoveTutorial() {
  if (tutorialManager) tutorialManager->ShowMoveHand({-0.2f, 3.5f}, {-0.2f, -1});
  ShowTutorialText("Put the items in backpack.");
}

// Counterpart of ShowStartMoveTutorial; it takes down both the hand and the hint text.
void GameManager::HideMoveTutorial() {
  if (tutorialManager) tutorialManager->HideHand();
  HideTutorialText();
}

void GameManager::EndToteLevelUpTutorial() {
  const Singleton* settings = Singleton::Instance();
  // Other characters leave here with PromptTextY and the tutorial manager untouched.
  if (!settings || settings->character != CharacterName::Tote) return;
  PromptTextY = 0;
  if (tutorialManager) tutorialManager->CombatEnd();
}

void GameManager::ShowMapBtnTip() {
  if (tutorialManager && tutorialManager->gameObject()->activeInHierarchy())
    tutorialManager->ShowMapTip();
}

// ---- Buttons of the backpack view ----

void GameManager::RotateAll(float direction) {
  // The first rotation at this step completes the prompt, whether it came from a button or from
  // KeyBoardControls, since both arrive here.
  if (AtStep(tutorialManager, {Step::rotateItem})) {
    rotateTutorialShown = true;
    tutorialManager->HideClickMe();
    HideTutorialText();
  }
  if (analysis_) analysis_->TutorialEvent("Click_Rotate_1");
  // The turn goes to every ItemMovement found in the world, so this method makes no choice of item
  // itself. The keyboard passes -90 or 90.
  for (ItemMovement* movement : engine::World::FindObjectsOfType<ItemMovement>())
    movement->Rotate(direction);
}

void GameManager::HideRotateButton() { Show(rotateButton, false); }

void GameManager::ShowStopButton() { Show(stopActionButton, true); }

// Asks both the CR8 manager and the context menu to stop by raising their exit flags, because a
// repeated action can be running in either. The button is animated out only if it is visible.
void GameManager::StopRepeatActionButton() {
  if (CR8Manager* cr8 = GetCR8Manager()) cr8->exit = true;
  if (ContextMenuManager* menu = ContextMenuManager::main()) menu->exit = true;
  if (Shown(stopActionButton))
    if (auto* animator = stopActionButton->GetComponent<engine::Animator>()) animator->Play("Out");
}

void GameManager::ShowFinishedButton(bool showTip, const std::string& txtKey) {
  if (!finishReorganizingButton) return;
  finishReorganizingButton->SetActive(true);
  // Activating the button does not switch on a child that was itself switched off, so the first
  // child is activated separately.
  if (finishReorganizingButton->transform()->childCount() > 0)
    finishReorganizingButton->transform()->GetChild(0)->gameObject()->SetActive(true);
  if (auto* label = finishReorganizingButton->GetComponentInChildren<engine::Label>(true))
    label->text = txtKey.empty() ? "FINISH" : LanguageManager::TextOf(txtKey);
  if (finishTipText) finishTipText->gameObject()->SetActive(showTip);
  PlayFirstAnimator(finishReorganizingButton.Get(), "In");
}

// There are just two outcomes: below Rare the label promises a rare item, and from Rare upwards a
// legendary one.
std::string GameManager::RefreshLabel(int highestRarityInGrid) {
  return highestRarityInGrid < static_cast<int>(Item2Types::Rarity::Rare)
             ? "100% <color=#FFEB04>rare</color> items"
             : "100% <color=#DD2222>legendary</color> items";
}

void GameManager::ShowRefreshedButton(ERefreshpropBtnType refreshAdType) {
  // Only the normal offer on a boss floor hides the label. Without a dungeon level the floor is
  // unknown and the label stays visible.
  const bool hideLabel = refreshAdType == ERefreshpropBtnType::ENormal && dungeonLevel &&
                         dungeonLevel->currentFloor == DungeonLevel::Floor::boss;
  // Stored before the button is tested, so the offer's type is recorded even when the scene has no
  // such button.
  BtnRefrehPropType = refreshAdType;
  if (!refreshPropsADButton) return;
  refreshPropsADButton->SetActive(true);
  // Only the simple-box offer sets up the ad button here; for other types its existing setup is
  // left alone.
  if (refreshAdType == ERefreshpropBtnType::ESimpleBox)
    if (auto* button = refreshPropsADButton->GetComponent<AdButton>())
      button->InitInfo("Chestlevel_Refresh", [this] { OnRefreshPropSuc(); });
  if (refreshPropsADButton->transform()->childCount() == 0) return;
  engine::GameObject* labelObject = refreshPropsADButton->transform()->GetChild(0)->gameObject();
  SetObjectText(labelObject, RefreshLabel(CurrentHighestRarity()), true);
  labelObject->SetActive(!hideLabel);
}

void GameManager::HideSellButton() {
  preSellStatus = false;
  Show(sellReorganizingAnimation, false);
}

void GameManager::ShowSellReorganizingAnimation() { Show(sellReorganizingAnimation, true); }

// Does the same as HideSellButton and additionally sets the sale multiplier to 2.
void GameManager::OnSell2Handler() {
  preSellStatus = false;
  Show(sellReorganizingAnimation, false);
  SellMulti = 2;
}

void GameManager::MoveUpInventoryTrans() {
  if (!gameObject()->activeInHierarchy()) return;
  if (inventoryTransform) {
    // The depth is kept from the current position, so the slide does not undo what
    // SetInventoryDepth chose; x goes to 0.
    const engine::Vec3 at = inventoryTransform->position();
    StartRoutine(MoveOverTime(inventoryTransform, {0, kInventoryLift, at.z}, kInventorySlideTime));
  }
  if (finishReorganizingButton) {
    engine::Transform* button = finishReorganizingButton->transform();
    // The backpack slides to a fixed height, but the button moves relative to where it is now:
    // from y = -4 it goes to -3.25, and the way down takes the same 0.75 off again. Each move up
    // therefore needs one move down, started after the first slide has finished, or the button
    // ends at a different height.
    StartRoutine(MoveOverTime(button, button->position() + engine::Vec3{0, kInventoryLift, 0},
                              kInventorySlideTime));
  }
}

void GameManager::MoveDownInventoryTrans() {
  if (!gameObject()->activeInHierarchy()) return;
  if (inventoryTransform) {
    const engine::Vec3 at = inventoryTransform->position();
    StartRoutine(MoveOverTime(inventoryTransform, {0, 0, at.z}, kInventorySlideTime));
  }
  if (finishReorganizingButton) {
    engine::Transform* button = finishReorganizingButton->transform();
    StartRoutine(MoveOverTime(button, button->position() - engine::Vec3{0, kInventoryLift, 0},
                              kInventorySlideTime));
  }
}

void GameManager::ClearLevelUp() {
  if (playerAnimator) playerAnimator->Play("Player_SearchPack");
  if (announcementAnimator) {
    announcementAnimator->gameObject()->SetActive(true);
    announcementAnimator->Play(kBigAnnouncementEndState.c_str(), -1, 0);
  }
  if (Shown(afterBattleButton))
    if (auto* animator = afterBattleButton->GetComponent<engine::Animator>())
      animator->Play("Out", -1, 0);
  buttonPressed = true;
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (GameFlowManager* flow = gameFlowManager.Get()) {
    // The flow's routines are stopped before the phase is written, so none of them can resume
    // later and put the battle phase back.
    flow->StopAllRoutines();
    flow->battlePhase = Phase::outOfBattle;
  }
  inventoryPhase = InventoryPhase::open;
  Item2::SetAllItemColors();
}

void GameManager::ResetColors() {
  if (!inventoryTransform) return;
  // Both conditions are required: a special reorganization at any other tutorial step leaves the
  // cells unshaded.
  const bool shadeOutside = inSpecialReorg && AtStep(tutorialManager, {Step::trulyDone});
  for (auto* sprite :
       inventoryTransform->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    engine::GameObject* object = sprite->gameObject();
    // Other sprites under the backpack, such as decoration without these tags, keep their colour.
    if (!object->CompareTag("Item") && !object->CompareTag("GridSquare")) continue;
    if (auto* cell = object->GetComponent<GridSquare>()) {
      // Starting from white keeps repeated calls from darkening a cell further and further;
      // shading an already shaded cell would take 0.45 down to 0.2025.
      sprite->color = engine::Color{1, 1, 1, 1};
      cell->SetColor();
      const engine::Vec3 at = object->transform()->localPosition();
      // The match is exact on the cell's local x and y, so the areas must hold the very
      // coordinates the cells use. With an empty list no cell is allowed and all of them are
      // shaded.
      const bool allowed =
          std::any_of(areasForSpecialReorganization.begin(), areasForSpecialReorganization.end(),
                      [&](engine::Vec2 area) { return area.x == at.x && area.y == at.y; });
      if (shadeOutside && !allowed) {
        // Alpha is scaled along with the colour, so a white cell ends at 0.45 in all four channels
        // and also becomes more transparent.
        engine::Color c = sprite->color;
        sprite->color = {c.r * kOutsideCellShade, c.g * kOutsideCellShade, c.b * kOutsideCellShade,
                         c.a * kOutsideCellShade};
      }
    } else if (auto* item = object->GetComponent<Item2>()) {
      item->SetColor();
    }
  }
}

// ---- The after-battle level-up ----

namespace {
// Whether the level after `level` exists, may be played (the demo rule) and is paid for.
bool NextLevelReady(const Player& player, int level, int experience) {
  // The caller must have checked that a character is chosen.
  const auto& levels = player.chosenCharacter->levelUps;
  const int next = level + 1;
  // The list is indexed by level number. With 5 entries, level 4 gives next = 5, which is past the
  // end, so the highest level never reports another one.
  if (next < 0 || next >= static_cast<int>(levels.size())) return false;
  const Singleton* settings = Singleton::Instance();
  // Without a settings object the game counts as the full version, and levels not enabled for the
  // demo are allowed.
  const bool allowed = levels[next].demoEnabled || !(settings && settings->isDemo);
  // Experience exactly equal to the requirement is enough.
  return allowed && experience >= levels[next].xpRequired;
}
}  // namespace

// Grants at most one level per call and returns true only when it did. Several levels paid for at
// once therefore take several calls.
bool GameManager::OfferPendingLevelUp() {
  if (!player) player = engine::World::FindObjectOfType<Player>();
  Player* p = player.Get();
  if (!p || !p->chosenCharacter) return false;
  // The switch that disables levelling counts only in the testing play type; in others it has no
  // effect.
  if (tutorialManager && tutorialManager->playType == TutorialManager::PlayType::testing &&
      tutorialManager->disableLevelingUp)
    return false;
  if (!NextLevelReady(*p, p->level, p->experience)) return false;
  p->LevelUp();
  if (tutorialManager) tutorialManager->CheckStartToteTutorialLevelUp();
  const Singleton* settings = Singleton::Instance();
  // Written after CheckStartToteTutorialLevelUp, so for Tote this step replaces whatever that call
  // may have set.
  if (tutorialManager && settings && settings->character == CharacterName::Tote)
    tutorialManager->tutorialSequence = Step::trulyDone;
  // Another level already paid for keeps the button's label for its own press.
  if (!NextLevelReady(*p, p->level, p->experience) && afterBattleButton)
    if (auto* label = afterBattleButton->GetComponentInChildren<engine::Label>(true))
      label->text = LanguageManager::TextOf(kTextGm14);
  if (announcementAnimator) announcementAnimator->Play(kBigAnnouncementEndState.c_str());
  return true;
}

// ---- Side panels ----

void GameManager::OpenSidePanel(const std::string& windowName, bool async) {
  // Raised before the window is requested, so the keys are already blocked while an asynchronous
  // open is pending. Each failure path has to lower it again.
  viewingEvent = true;
  IUI* ui = UI();
  if (!ui) {
    engine::Log::Warn("GameManager: no window manager runs; " + windowName + " is not shown");
    viewingEvent = false;
    return;
  }
  // Remembers the bare window name, which TutorialFrameStep uses to notice that the window has
  // gone.
  sidePanel_ = windowName;
  engine::UIOpenParams params;
  params.name = kWindowFolder + windowName + ".prefab";
  // No id is available yet on this path, so the failure handling is left to WatchAsyncOpen, which
  // runs on by itself.
  if (async) {
    WatchAsyncOpen(ui->OpenWindowAsync(std::move(params), {}), this, windowName).Forget();
    return;
  }
  if (ui->OpenWindow(std::move(params), {}) == 0) {
    engine::Log::Warn("GameManager: the window " + windowName + " did not open");
    viewingEvent = false;
    sidePanel_.clear();
  }
}

void GameManager::ShowItemAtlas() {
  // The same button closes the atlas it opened.
  if (closeShownAtlas && closeShownAtlas()) return;
  // Tested after the attempt to close, because an open atlas has raised this flag itself and a
  // second press would otherwise end here.
  if (viewingEvent) return;
  OpenSidePanel("UIAtlas", false);
}

void GameManager::ShowStats() {
  if (saveManager && saveManager->isSavingOrLoading) return;
  // A second press closes the panel that is shown.
  if (auto* shown = engine::World::FindObjectOfType<PlayerStatsDisplay>()) {
    shown->EndEvent();
    return;
  }
  // As with the atlas, this comes after the closing branch, since the shown stats panel is itself
  // a viewing event.
  if (viewingEvent) return;
  OpenSidePanel("UIGameStats", false);
}

// Unlike the atlas and the stats, a second press does not close the options: while they are open
// viewingEvent makes this return.
void GameManager::ShowOptions() {
  if (saveManager && saveManager->isSavingOrLoading) return;
  if (viewingEvent) return;
  OpenSidePanel("UIOption", true);
}

// ---- Keys ----

void GameManager::TutorialFrameStep() {
  // A side panel whose window is gone (closed, or never made) no longer holds the keys.
  if (!sidePanel_.empty()) {
    IUI* ui = UI();
    // A window still waiting to load is not found yet but must not be taken for closed, hence the
    // second question. Without a window manager no panel can be open, so the keys are released
    // too.
    if (!ui || (ui->FindUI(sidePanel_).empty() && !ui->IsExistWaitUI(kWindowFolder + sidePanel_))) {
      sidePanel_.clear();
      viewingEvent = false;
    }
  }
  // Runs after the panel check above, so a panel found closed in this step no longer blocks these
  // keys.
  if (tutorialManager && tutorialManager->playType == TutorialManager::PlayType::testing &&
      !viewingEvent)
    DeveloperKeys();
  KeyBoardControls();
  // The finish button becomes available in the rotation step once at least three objects are in
  // the grid.
  if (AtStep(tutorialManager, {Step::rotateItem}) && objsInGrid > 2) {
    ShowFinishedButton(false, "");
    if (tutorialText && gameObject()->activeInHierarchy())
      StartRoutine(HidePromptText(tutorialText->transform(), 1500));
  }
}

void GameManager::DeveloperKeys() {
  using engine::Input;
  if (Input::GetKeyDown("8")) CreatePopUp("Test Pop Up!", {0, 650}, 0.4f);
  if (Input::GetKeyDown("9")) {
    const Singleton* settings = Singleton::Instance();
    // The load runs as a routine of the save manager, so stopping this director's routines does
    // not end it.
    if (saveManager && settings) saveManager->StartRoutine(saveManager->Load(settings->saveNumber));
  }
  if (Input::GetKeyDown("l")) {
    // The director's running routines are ended first so they cannot go on working alongside the
    // change of level.
    StopAllRoutines();
    StartRoutine(NextLevel(0));
  }
  if (Input::GetKeyDown("c")) GetItems({0, 0}, 3, 1, 0, false);
  // This one reacts to the key being held, not just pressed, so experience grows by 3 on every
  // step: ten steps give 30.
  if (Input::GetKey("k") && player) player->AddExperience(3);
}

void GameManager::KeyBoardControls() {
  using engine::Input;
  if (saveManager && saveManager->isSavingOrLoading) return;
  if (viewingEvent) return;
  // The chain carries out at most one action per call; when several keys go down together, the
  // earlier branch wins.
  if (Input::GetKeyDown("e") || Input::GetKeyDown("d") || Input::GetKeyDown("right")) {
    RotateAll(-90);
  } else if (Input::GetKeyDown("q") || Input::GetKeyDown("a") || Input::GetKeyDown("left")) {
    RotateAll(90);
  } else if (Input::GetKeyDown("tab")) {
    if (Shown(mapButton))
      ShowMap();
    else
      ShowInventory();
  } else if (Input::GetKeyDown("space")) {
    NextTurnButton();
  } else if (Input::GetKeyDown("left shift")) {
    SwitchTarget();
  }
}

void GameManager::SwitchTarget() {
  if (!targetedEnemy || !gameFlowManager || gameFlowManager->battlePhase != Phase::playerTurn)
    return;
  const std::vector<Enemy*> enemies = engine::World::FindObjectsOfType<Enemy>();
  // The count includes dead enemies, so passing it does not guarantee another target. NextTargetOf
  // skips the dead, and if it returns null the current target stays.
  if (enemies.size() < 2) return;
  if (Enemy* next = NextTargetOf(targetedEnemy.Get(), enemies)) SelectEnemy(next);
}

}  // namespace game
