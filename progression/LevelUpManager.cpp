/*
 * Runs a level-up from the raised player level to the enlarged backpack. LevelUpButton starts
 * LevelUpOutside, which awaits LevelUp for the first reward; ExtendsGrid then sets up that
 * reward's offer of cells or blocks. Each Select or Deselect adjusts the remaining count and
 * rebuilds the candidate markers around the connected grid. EndLevelUp moves on to the level's
 * next reward or, after the last, calls Finish, which turns selected markers into cells. The
 * children of gridParent are the working state all steps share, and levelingUp stays set across
 * the whole chain of rewards.
 */
#include "progression/LevelUpManager.h"

#include <any>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "backpack/CR8Manager.h"
#include "backpack/GridBlock.h"
#include "backpack/GridExtension.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemBorderBackground.h"
#include "backpack/ItemMovementManager.h"
#include "dungeon/PathFinding.h"
#include "engine/anim/Animator.h"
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "progression/ModularBackpack.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm42{engine::ContentKind::TextKey, "gm42"};

using RewardType = Character::LevelUp::Reward::RewardType;
using RewardCost = Character::LevelUp::Reward::RewardCost;
using Runic = GridExtension::RunicType;

constexpr float kPulseCycle = 2;
// Offers of the paid-space window in one level-up.
constexpr int kExtendPackOffersPerLevel = 2;
// How long the backpack takes to slide back when a level-up ends.
constexpr float kInventoryReturnTime = 0.3f;
// The prompt's height inside its panel while cells are offered, below the screen's top.
constexpr float kOfferPromptBelowTop = 450;
constexpr float kOfferPromptNotchExtra = 50;

// Sorting orders of the backpack's sprites: raised over the dimming (which sits at 0) while cells
// are offered, back to the floor after.
constexpr int kOfferSortingOrder = 1;
constexpr int kRestSortingOrder = 0;

void SetSortingOrder(engine::GameObject& root, int order) {
  for (auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->sortingOrder = order;
}

// The prompt's height while cells are offered: 450 below the screen's top offset, 50 more on a
// screen whose offset is negative.
float PromptHeightForOffer() {
  // TODO(screen adapter): the adapter's top offset once the engine has one; a plain screen has
  // none.
  const float topOffset = 0;
  // The zero offset gives -450; an offset of -80 would give -80 - 450 - 50 = -580.
  return topOffset - kOfferPromptBelowTop - (topOffset < 0 ? kOfferPromptNotchExtra : 0);
}

// Null both when there is no core and when the core lacks the service, so callers need a single
// check.
template <class Service>
Service* FromCore() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

// Opens a window of the publisher layer by name with one argument; false (logged) when there is
// no such window yet or no window manager.
bool OpenWindowByName(const std::string& name, int argument) {
  IUI* ui = FromCore<IUI>();
  uint64_t id = 0;
  if (ui) {
    engine::UIOpenParams params;
    params.name = name;
    id = ui->OpenWindow(std::move(params), {std::any(argument)});
  }
  if (id == 0) engine::Log::Warn("LevelUpManager: the window " + name + " is not available yet");
  return id != 0;
}
constexpr int kSearchDistance = 24;
const engine::Vec2 kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Beside the backpack frame, low on the screen, where a phone shows them whole.
const engine::Vec3 kBlockSpots[] = {{-3.5f, -2.5f, 0}, {3.5f, -2.5f, 0}};

// A null object or one without an animator is skipped, which lets callers pass an unset
// reference's Get() directly.
void PlayOn(engine::GameObject* object, const std::string& state) {
  if (!object) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(state);
}

// Compares squared distance, so a colour within about 0.00001 of opaque red still counts; a
// channel off by 0.001 gives 0.000001 and does not. EndLevelUp picks the cells to remove by this
// test.
bool IsPureRed(engine::Color c) {
  const float dr = c.r - 1, dg = c.g, db = c.b, da = c.a - 1;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Cells and markers are put on whole local coordinates after they are made, because GetRowOfGrid
// and GetColumnOfGrid compare positions with ==; a cell left at 1.0001 would drop out of both.
float RoundedToLattice(float v) { return static_cast<float>(engine::RoundToEven(v)); }

Player* ScenePlayer() { return engine::World::FindObjectOfType<Player>(); }

bool IsTote() {
  Player* player = ScenePlayer();
  return player && player->chosenCharacter &&
         player->chosenCharacter->characterName == CharacterName::Tote;
}

// The objects of every collider at a world point, in creation order.
std::vector<engine::GameObject*> ObjectsAt(engine::Vec2 point) {
  std::vector<engine::GameObject*> objects;
  for (engine::BoxCollider2D* c : engine::Physics2D::OverlapPointAll(point))
    objects.push_back(c->gameObject());
  return objects;
}

// With acceptExtension, selected markers count like cells, so the frame already fits spaces that
// Finish has yet to commit.
bool IsCellOrSelected(const engine::Transform* t, bool acceptExtension) {
  if (t->gameObject()->CompareTag("GridSquare")) return true;
  if (!acceptExtension) return false;
  auto* marker = t->gameObject()->GetComponent<GridExtension>();
  return marker && marker->selected;
}

// The value handed to `better` stays at `start`; the callers' lambdas ignore it and keep the
// running extreme in their own captured v. Each hit therefore beats all earlier ones, the first of
// equals wins, and an empty list gives null.
template <class Better>
engine::Transform* Extreme(const std::vector<engine::Transform*>& list, float start,
                           Better better) {
  engine::Transform* best = nullptr;
  float value = start;
  for (engine::Transform* t : list)
    if (better(t->localPosition(), value)) best = t;
  return best;
}
}  // namespace

PD_REGISTER_COMPONENT(LevelUpManager) {
  engine::TypeRegistry::Method<LevelUpManager>("EndLevelUp", &LevelUpManager::EndLevelUp);
}

void LevelUpManager::OnFrame() {
  if (!levelingUp) return;
  time += engine::Time::deltaTime();
  // The excess is dropped, not carried over: 1.99 plus a frame of 0.02 restarts at 0, not 0.01.
  if (time > kPulseCycle) time = 0;
}

// The tagged object wins; otherwise the parent of some existing cell serves. When neither exists
// gridParent keeps its old value, possibly null, so users check it again.
void LevelUpManager::FindGridParent() {
  if (engine::GameObject* tagged = engine::World::FindWithTag("GridParent")) {
    gridParent = tagged->transform();
  } else if (GridSquare* any = engine::World::FindObjectOfType<GridSquare>()) {
    gridParent = any->transform()->parent();
  }
}

void LevelUpManager::SetBounds() {
  Player* player = ScenePlayer();
  if (!player || !player->chosenCharacter) return;
  const Singleton* settings = Singleton::Instance();
  const bool demo = settings && settings->isDemo;
  const engine::Vec2 bound =
      demo ? player->chosenCharacter->endingBagSizeDemo : player->chosenCharacter->endingBagSize;
  maxSizeX = engine::RoundToEven(bound.x);
  maxSizeY = engine::RoundToEven(bound.y);
  // The limit counts whole columns, while PlaceCandidate allows one column beyond maxSizeX on
  // either side. A limit of 7 gives (7 - 3) / 2 = 2, so markers may stand from x -3 to 3, which is
  // seven columns. The limit replaces the character's own width and is not applied in the demo.
  if (!demo)
    if (auto limit =
            RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::limitBackpackWidth))
      maxSizeX = (limit->value - 3) / 2;
}

// Grants reward `index` of the level the player has already reached, so the level must be raised
// before this runs. A level or index out of range, or a null reward, is logged and ends the
// routine before any state changes.
engine::Routine LevelUpManager::LevelUp(int index) {
  Player* player = ScenePlayer();
  const Character* character = player ? player->chosenCharacter.get() : nullptr;
  const int levels = character ? static_cast<int>(character->levelUps.size()) : 0;
  if (!character || player->level < 0 || player->level >= levels) {
    engine::Log::Error("LevelUpManager: no level reached to grant (level " +
                       std::to_string(player ? player->level : -1) + " of " +
                       std::to_string(levels) + ")");
    co_return;
  }
  const auto& rewards = character->levelUps[player->level].rewards;
  if (index < 0 || index >= static_cast<int>(rewards.size()) || !rewards[index]) {
    engine::Log::Error("LevelUpManager: the level has no reward " + std::to_string(index));
    co_return;
  }
  if (GameManager* gm = GameManager::Instance.Get()) {
    // EndLevelUp comes back through LevelUp for each further reward, so the count starts again at
    // 2 for every one of them.
    gm->PopExtendPackPanelTimes = kExtendPackOffersPerLevel;
    gm->HideRotateButton();
  }
  co_await ExtendsGrid(index, rewards[index]);
}

engine::Routine LevelUpManager::ExtendsGrid(int tableIndex, std::shared_ptr<RewardRecord> reward) {
  GameManager* gm = GameManager::Instance.Get();
  if (gm) gm->PromptTextY = PromptHeightForOffer();
  if (button) button->SetActive(true);
  Reward = std::move(reward);
  rewardIndex_ = tableIndex;
  FindGridParent();
  SetBounds();
  if (levelUpText) levelUpText->SetActive(true);
  levelingUp = true;
  // The offer of new spaces fills the screen; an item's card left open would lie over it.
  if (GameManager::hideDescription) GameManager::hideDescription();
  if (gm) gm->inventoryPhase = GameManager::InventoryPhase::locked;
  co_await engine::NextFixedStep{};
  // Finish nulls Reward, so a level-up that ended during the wait sets up no offer.
  if (!Reward) co_return;

  switch (Reward->rewardType) {
    case RewardType::SpaceBlock: {
      SetupBlocks();
      // The blocks on offer bound how many can be placed.
      const int blocks = static_cast<int>(engine::World::FindObjectsOfType<GridBlock>().size());
      // Counted after SetupBlocks has made them: a reward of 3 with two blocks on offer unlocks 2.
      numberToUnlock = std::min(Reward->rewardValue, blocks);
      break;
    }
    case RewardType::Component:
      // This reward offers no choice and its step ends at once. EndLevelUp can run Finish, which
      // nulls Reward, so nothing after this call in the case may read it.
      EndLevelUp();
      if (CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>())
        circuit->SpawnComponenets(5);
      if (gm) {
        gm->StartSimpleLimitedItemGetPeriod(1, true, true);
        gm->ClearLevelUp();
      }
      co_return;
    case RewardType::NewSpace:
      SetupSpaces();
      // Set after SetupSpaces, which may refund selected markers kept from an earlier reward
      // through ChangeSpaces; the assignment overwrites such refunds, and the count starts at
      // exactly rewardValue.
      numberToUnlock = Reward->rewardValue;
      break;
    default:
      co_return;
  }
  SetInventorySortingOrder(kOfferSortingOrder);
  if (fadeOutUnnecessary) {
    fadeOutUnnecessary->SetActive(true);
    PlayOn(fadeOutUnnecessary.Get(), "fadeInPartial");
  }
  if (Reward->rewardCost == RewardCost::Num && gm)
    gm->PlayPromptText(engine::ReplaceAll(LanguageManager::TextOf(kTextGm42), "/x",
                                          std::to_string(numberToUnlock)));
}

// A negative n spends spaces and a positive one gives them back, while unlockNumber adds up the
// size of every change: from 3 left, selecting and deselecting one cell ends at 3 left with
// unlockNumber raised by 2. Rewards whose cost is not Num are not counted at all.
void LevelUpManager::ChangeSpaces(int n) {
  if (!Reward || Reward->rewardCost != RewardCost::Num) return;
  numberToUnlock += n;
  unlockNumber += std::abs(n);
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->promptText) return;
  const std::string text = LanguageManager::TextOf(kTextGm42);
  gm->promptText->text =
      Card::HighlightMarks(engine::ReplaceAll(text, "/x", std::to_string(numberToUnlock)));
}

// The marker's selected flag must be set before this call, since SetupSpaces destroys every
// unselected marker.
void LevelUpManager::Select() {
  ChangeSpaces(-1);
  SetupSpaces();
}

// Can give back more than one space. With 3 to place, select A beside the grid (2 left), then B
// reachable only through A (1 left). Deselecting A gives 2, and SetupSpaces then finds B cut off,
// removes it and refunds it, giving 3.
void LevelUpManager::Deselect() {
  ChangeSpaces(1);
  SetupSpaces();
}

// A point joins when one of its four neighbours holds a cell or a selected marker already known to
// be connected. With a cell at x 0 and nothing else in the row, point 1 joins but point 2 does
// not, so the search stops one step outside the grid. Once a selected marker at 1 is connected, 2
// joins as well.
bool LevelUpManager::IsValid(engine::Vec2 location) {
  bool accepted = false;
  for (engine::Vec2 step : kNeighbours) {
    for (engine::GameObject* object : ObjectsAt(location + step)) {
      if (object->GetComponent<GridSquare>()) accepted = true;
      if (auto* marker = object->GetComponent<GridExtension>();
          marker && marker->selected && marker->isConnected)
        accepted = true;
    }
    if (accepted) break;
  }
  if (!accepted) return false;
  // Accepting a point has a side effect: markers standing there become connected, which lets the
  // points beyond them be accepted and spares them from removal in SetupSpaces.
  for (engine::GameObject* object : ObjectsAt(location))
    if (auto* marker = object->GetComponent<GridExtension>()) marker->isConnected = true;
  return true;
}

// Breadth-first over the whole-number lattice east, west, north and south; IsValid decides
// which points join (and go on being searched).
std::vector<engine::Vec2> LevelUpManager::SearchCandidates(engine::Vec2 start) {
  std::vector<PathFinding::Location> found;
  PathFinding::FindAvailableSpaces(
      start, kSearchDistance,
      [this](const PathFinding::Location& at, bool) { return IsValid(at.position); }, found,
      {"e", "w", "n", "s"});
  std::vector<engine::Vec2> points;
  points.reserve(found.size());
  for (const auto& at : found) points.push_back(at.position);
  return points;
}

void LevelUpManager::PlaceCandidate(engine::Vec2 location) {
  const engine::Vec3 local = gridParent->InverseTransformPoint({location.x, location.y, 0});
  // The bounds are in gridParent's local space and reach one further up than down: maxSizeY 2
  // allows y from -2 to 3.
  if (local.x < -maxSizeX - 1 || local.x > maxSizeX + 1 || local.y < -maxSizeY ||
      local.y > maxSizeY + 1)
    return;
  bool runicBelow = false;
  for (engine::GameObject* object : ObjectsAt(location)) {
    if (auto* cell = object->GetComponent<GridSquare>()) {
      // An occupied point takes no marker, except that Tote may be offered one over a runic cell;
      // that marker is made runic below.
      if (!(IsTote() && cell->isRunic)) return;
      runicBelow = true;
    }
    // Selected markers survive a rebuild, and this keeps a second one from being laid on top.
    if (object->GetComponent<GridExtension>()) return;
  }
  if (!gridExtensionPrefab) return;
  engine::GameObject* marker =
      engine::Instantiate(*gridExtensionPrefab, engine::Vec3{location.x, location.y, 0},
                          std::nullopt, gridParent.Get());
  if (!marker) return;
  const engine::Vec3 at = marker->transform()->localPosition();
  marker->transform()->SetLocalPosition({RoundedToLattice(at.x), RoundedToLattice(at.y), at.z});
  if (runicBelow)
    if (auto* extension = marker->GetComponent<GridExtension>()) extension->MakeRunic();
  // Candidates stand over the dimming with the backpack they grow.
  SetSortingOrder(*marker, kOfferSortingOrder);
}

void LevelUpManager::SetInventorySortingOrder(int order) {
  // An unset inventoryParent falls back to the game manager's inventory; with neither, nothing
  // changes.
  engine::Transform* inventory = inventoryParent.Get();
  if (!inventory)
    if (GameManager* gm = GameManager::Instance.Get()) inventory = gm->inventoryTransform.Get();
  if (inventory) SetSortingOrder(*inventory->gameObject(), order);
}

void LevelUpManager::SetupSpaces() {
  if (!gridParent) FindGridParent();
  if (!gridParent || gridParent->childCount() == 0) {
    engine::Log::Error("LevelUpManager: no grid to grow");
    return;
  }
  // Unselected markers are thrown away and offered afresh. Selected ones stay but lose isConnected
  // and must earn it again from the searches below.
  for (GridExtension* marker : engine::World::FindObjectsOfType<GridExtension>()) {
    if (marker->selected) {
      marker->isConnected = false;
    } else {
      marker->transform()->SetParent(nullptr);
      engine::Destroy(marker->gameObject());
    }
  }
  const engine::Vec3 origin = gridParent->GetChild(0)->position();
  // Run for its marks alone. A point tested before the selected marker beside it was marked is
  // refused in this pass; the second pass begins with these marks in place and can accept it.
  SearchCandidates({origin.x, origin.y});
  const std::vector<engine::Vec2> candidates = SearchCandidates({origin.x, origin.y});
  // Walks a copy, because SetParent changes the child list during the loop. A selected marker that
  // no search reached is cut off from the grid, so it goes and its price comes back: 2 for a runic
  // marker off the grid, 1 for others.
  for (engine::Transform* child : std::vector<engine::Transform*>(gridParent->children())) {
    auto* marker = child->gameObject()->GetComponent<GridExtension>();
    if (!marker || marker->isConnected) continue;
    const bool runic = marker->runicType == Runic::isRunicNotOnGrid;
    child->SetParent(nullptr);
    engine::Destroy(child->gameObject());
    ChangeSpaces(runic ? 2 : 1);
  }
  for (engine::Vec2 location : candidates) PlaceCandidate(location);
  ResizeBackpack();
}

// The blocks drawn the first time are remembered in chosenBlockPrefabs, and later offers use them
// again until EndLevelUp finds one anchored and clears the list. The pool is a copy, so erasing a
// pick, which keeps one entry from filling both spots, leaves the template's own list intact.
void LevelUpManager::SetupBlocks() {
  if (!gridParent) FindGridParent();
  if (!gridParent) return;
  const bool fresh = chosenBlockPrefabs.empty();
  std::vector<std::shared_ptr<engine::Template>> pool =
      fresh ? gridBlockPrefabs : chosenBlockPrefabs;
  pool.erase(std::remove(pool.begin(), pool.end(), nullptr), pool.end());
  for (const engine::Vec3& spot : kBlockSpots) {
    if (pool.empty()) break;  // fewer blocks than spots: offer what there is
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    const std::shared_ptr<engine::Template> block = pool[pick];
    pool.erase(pool.begin() + pick);
    if (engine::GameObject* made =
            engine::Instantiate(*block, std::nullopt, std::nullopt, gridParent.Get()))
      made->transform()->SetLocalPosition(spot);
    if (fresh) chosenBlockPrefabs.push_back(block);
  }
  ResizeBackpack();
}

// While the game manager still has offers, the outcome is whether the offer window opened; no
// space is added here and diamonds are not tried, even if it failed. After that a sufficient
// balance buys one space at once. Too small a balance opens the diamond window and returns false.
bool LevelUpManager::TryExtendNumberToUnlock() {
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->PopExtendPackPanelTimes >= 1)
    return OpenWindowByName("Prefabs/UI/UIExtendPack.prefab", 1);
  IApp* app = FromCore<IApp>();
  if (app && app->Diamond() >= GameConst::DA_COST_EXTRA_GRID) {
    // Reported before the payment, so the event carries the balance from before it.
    if (IAnalysis* analysis = FromCore<IAnalysis>())
      analysis->DiamondEvent(GameConst::DA_COST_EXTRA_GRID, app->Diamond(), 2, "Diamond_AddSpace");
    app->AddDiamond(-GameConst::DA_COST_EXTRA_GRID);
    ChangeSpaces(1);
    return true;
  }
  OpenWindowByName("Prefabs/UI/UIDiamondContext.prefab", 0);
  return false;
}

// Every marker goes, but only selected ones leave something behind. Normally each becomes a plain
// cell. For Tote the runic type decides: selectedOnce makes a runic cell, isRunicNotOnGrid a plain
// one, and isRunicOnGridSpace makes no cell but turns the runic cell beneath it plain.
void LevelUpManager::CommitCandidates() {
  const bool tote = IsTote();
  for (GridExtension* marker : engine::World::FindObjectsOfType<GridExtension>()) {
    if (marker->selected && gridSquarePrefab && gridParent) {
      const bool makeCell = !tote || marker->runicType == Runic::isRunicNotOnGrid ||
                            marker->runicType == Runic::selectedOnce;
      const engine::Vec3 world = marker->transform()->position();
      if (makeCell) {
        engine::GameObject* made =
            engine::Instantiate(*gridSquarePrefab, world, std::nullopt, gridParent.Get());
        if (made) {
          const engine::Vec3 at = made->transform()->localPosition();
          made->transform()->SetLocalPosition({RoundedToLattice(at.x), RoundedToLattice(at.y), 0});
          if (auto* cell = made->GetComponent<GridSquare>()) {
            cell->isRunic = tote && marker->runicType == Runic::selectedOnce;
            cell->SetColor();
          }
        }
      } else if (marker->runicType == Runic::isRunicOnGridSpace) {
        for (engine::GameObject* object : ObjectsAt({world.x, world.y}))
          if (auto* cell = object->GetComponent<GridSquare>(); cell && cell->isRunic) {
            cell->isRunic = false;
            cell->SetColor();
          }
      }
    }
    marker->transform()->SetParent(nullptr);
    engine::Destroy(marker->gameObject());
  }
}

void LevelUpManager::EndLevelUp() {
  GameManager* gm = GameManager::Instance.Get();
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    if (auto* analysis = core->Get<IAnalysis>()) analysis->TutorialEvent("Levelup_1");
  // Started first but resizes only after the frame's end and a fixed step, so the frame is fitted
  // to the grid as the removals below and Finish leave it.
  StartRoutine(ReSizeAfterDelay());
  for (GridBlock* block : engine::World::FindObjectsOfType<GridBlock>()) {
    // One anchored block uses up the remembered pair, and the next block reward draws anew.
    if (block->isAnchored) chosenBlockPrefabs.clear();
    if (gm)
      for (auto* sprite : block->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        gm->AddParticles(sprite->transform()->position() + engine::Vec3{0, 0, -1}, sprite, nullptr);
    engine::Destroy(block->gameObject());
  }
  if (gridParent)
    for (engine::Transform* child : std::vector<engine::Transform*>(gridParent->children())) {
      if (!child->gameObject()->CompareTag("GridSquare")) continue;
      auto* sprite = child->gameObject()->GetComponent<engine::SpriteRenderer>();
      if (!sprite || !IsPureRed(sprite->color)) continue;
      if (gm) gm->AddParticles(child->position(), sprite, nullptr);
      child->SetParent(nullptr);
      engine::Destroy(child->gameObject());
    }

  Player* player = ScenePlayer();
  if (rewardIndex_ >= 0 && player && player->chosenCharacter && player->level >= 0 &&
      player->level < static_cast<int>(player->chosenCharacter->levelUps.size())) {
    // With two rewards, index 0 gives next 1 and starts LevelUp(1); index 1 gives 2 and falls
    // through to Finish. On the first path nothing is committed: selected markers stay and
    // levelingUp remains true.
    const int next = rewardIndex_ + 1;
    if (next < static_cast<int>(player->chosenCharacter->levelUps[player->level].rewards.size())) {
      StartRoutine(LevelUp(next));
      return;
    }
  }
  Finish();
}

void LevelUpManager::Finish() {
  GameManager* gm = GameManager::Instance.Get();
  HideLevelupText();
  // Releases the wait in LevelUpOutside, which then calls ClearLevelUp.
  levelingUp = false;
  PlayOn(button.Get(), "Out");
  if (gm) gm->PromptTextY = 0;
  if (gm && gm->gameObject()->activeInHierarchy())
    gm->StartRoutine(gm->HidePromptText(nullptr, 1500));
  CommitCandidates();
  PlayOn(fadeOutUnnecessary.Get(), "fadeOutPartial");
  SetInventorySortingOrder(kRestSortingOrder);
  ItemBorderBackground::SetAllColors();
  if (gm && gm->inventoryTransform && gm->gameObject()->activeInHierarchy())
    gm->StartRoutine(
        gm->MoveOverTime(gm->inventoryTransform, gm->inventoryStartPosition, kInventoryReturnTime));
  if (ItemMovementManager* movement = ItemMovementManager::Find())
    movement->CheckForMovementPublic();
  if (gm) {
    gm->OnEndExtendPack();
    gm->EndToteLevelUpTutorial();
  }
  // Cleared last. Without a Reward, ChangeSpaces does nothing, and with index -1 another
  // EndLevelUp cannot start a further reward.
  Reward = nullptr;
  rewardIndex_ = -1;
  unlockNumber = 0;
}

// Returns false and starts nothing when the level cannot be raised; the rewards granted are those
// of the new level.
bool LevelUpManager::LevelUpButton() {
  Player* player = ScenePlayer();
  if (!player || !player->IncrementLevel()) return false;
  levelingUp = true;
  StartRoutine(LevelUpOutside());
  return true;
}

engine::Routine LevelUpManager::LevelUpOutside() {
  if (GameManager* gm = GameManager::Instance.Get()) gm->ShowInventory();
  co_await engine::WaitSeconds{0.5};
  co_await LevelUp(0);
  // LevelUp returns once the offer is set up, not when the player is done, so the end is awaited
  // through the flag, across all chained rewards.
  co_await engine::WaitWhile{[this] { return levelingUp; }};
  if (GameManager* gm = GameManager::Instance.Get()) gm->ClearLevelUp();
}

void LevelUpManager::HideLevelupText() { PlayOn(levelUpText.Get(), "levelUpTextFadeOut"); }

engine::Routine LevelUpManager::ReSizeAfterDelay() {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  ResizeBackpack();
}

// ---- Frame fitting ----

std::vector<engine::Transform*> LevelUpManager::GetRowOfGrid(float y, bool acceptExtension) const {
  std::vector<engine::Transform*> row;
  if (gridParent)
    for (engine::Transform* child : gridParent->children())
      if (child->localPosition().y == y && IsCellOrSelected(child, acceptExtension))
        row.push_back(child);
  return row;
}

std::vector<engine::Transform*> LevelUpManager::GetColumnOfGrid(float x,
                                                                bool acceptExtension) const {
  std::vector<engine::Transform*> column;
  if (gridParent)
    for (engine::Transform* child : gridParent->children())
      if (child->localPosition().x == x && IsCellOrSelected(child, acceptExtension))
        column.push_back(child);
  return column;
}

engine::Transform* LevelUpManager::GetLeftMostGrid(const std::vector<engine::Transform*>& list) {
  float v = 999;
  return Extreme(list, v, [&](engine::Vec3 p, float) { return p.x < v ? (v = p.x, true) : false; });
}

engine::Transform* LevelUpManager::GetRightMostGrid(const std::vector<engine::Transform*>& list) {
  float v = -999;
  return Extreme(list, v, [&](engine::Vec3 p, float) { return p.x > v ? (v = p.x, true) : false; });
}

engine::Transform* LevelUpManager::GetBottomMostGrid(const std::vector<engine::Transform*>& list) {
  float v = 999;
  return Extreme(list, v, [&](engine::Vec3 p, float) { return p.y < v ? (v = p.y, true) : false; });
}

engine::Transform* LevelUpManager::GetTopMostGrid(const std::vector<engine::Transform*>& list) {
  float v = -999;
  return Extreme(list, v, [&](engine::Vec3 p, float) { return p.y > v ? (v = p.y, true) : false; });
}

int LevelUpManager::GetPackGridCount() const {
  return gridParent ? static_cast<int>(gridParent->childCount()) : 0;
}

// Safe to repeat: the frame's pieces are looked up again each time, by child order: top, left,
// right, bottom, background. Reordering those children would swap their roles.
void LevelUpManager::ResizeBackpack() {
  if (!gridParent) FindGridParent();
  if (auto* frame = engine::World::FindObjectOfType<ModularBackpack>()) {
    engine::Transform* t = frame->transform();
    auto piece = [t](size_t i) -> engine::SpriteRenderer* {
      return i < t->childCount()
                 ? t->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()
                 : nullptr;
    };
    topBackpackSprite = piece(0);
    leftBackpackSprite = piece(1);
    rightBackpackSprite = piece(2);
    bottomBackpackSprite = piece(3);
    backgroundBackpackSprite = piece(4);
  }
  float left = 999, right = -999, bottom = 999, top = -999;
  // Rows yield the left and right edges and columns the bottom and top. A cell at x 3 with
  // maxSizeX 2 lies outside the column loop but is still found through its row.
  for (int y = -maxSizeY; y <= maxSizeY; ++y) {
    const auto row = GetRowOfGrid(static_cast<float>(y), true);
    if (row.empty()) continue;
    left = std::min(left, GetLeftMostGrid(row)->localPosition().x);
    right = std::max(right, GetRightMostGrid(row)->localPosition().x);
  }
  for (int x = -maxSizeX; x <= maxSizeX; ++x) {
    const auto column = GetColumnOfGrid(static_cast<float>(x), true);
    if (column.empty()) continue;
    bottom = std::min(bottom, GetBottomMostGrid(column)->localPosition().y);
    top = std::max(top, GetTopMostGrid(column)->localPosition().y);
  }
  // With no cell found the start values remain, 999 against -999, and the frame keeps its place
  // and size.
  const bool anyCell = left <= right && bottom <= top;
  if (anyCell) {
    // Measured between cell centres. Cells from x -1 to 2 give midX 0.5 and width 3; the
    // background adds 1 to cover all four columns, and the side pieces stand at -2.5 and 3.5.
    const float midX = (right + left) / 2, width = right + std::abs(left);
    const float midY = (top + bottom) / 2, height = top + std::abs(bottom);
    auto place = [](engine::SpriteRenderer* r, std::optional<float> x, std::optional<float> y,
                    float z, std::optional<float> w, std::optional<float> h) {
      if (!r) return;
      const engine::Vec3 at = r->transform()->localPosition();
      r->transform()->SetLocalPosition({x.value_or(at.x), y.value_or(at.y), z});
      r->size = {w.value_or(r->size.x), h.value_or(r->size.y)};
    };
    place(topBackpackSprite.Get(), midX, top + 1.25f, 0, width + 1, std::nullopt);
    place(bottomBackpackSprite.Get(), midX, bottom - 1, -1, width + 1.25f, std::nullopt);
    place(leftBackpackSprite.Get(), left - 1.5f, midY + 0.5f, 0, std::nullopt, height + 3);
    place(rightBackpackSprite.Get(), right + 1.5f, midY + 0.5f, 0, std::nullopt, height + 3);
    place(backgroundBackpackSprite.Get(), midX, midY, 1, width + 1, height + 1);
  }
  Player* player = ScenePlayer();
  if (player && player->chosenCharacter)
    for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>())
      cell->SetSprite(player->chosenCharacter->standardGridSprite);
}

// Reward, rewardIndex_ and the frame's sprites are not listed: the first two are set for each
// reward, and ResizeBackpack finds the sprites again.
void LevelUpManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "fadeOutUnnecessary", fadeOutUnnecessary);
  engine::Field(v, "button", button);
  engine::Field(v, "levelUpText", levelUpText);
  engine::Field(v, "inventoryParent", inventoryParent);
  engine::Field(v, "gridParent", gridParent);
  engine::Field(v, "gridExtensionPrefab", gridExtensionPrefab);
  engine::Field(v, "gridSquarePrefab", gridSquarePrefab);
  engine::Field(v, "gridBlockPrefabs", gridBlockPrefabs);
  engine::Field(v, "chosenBlockPrefabs", chosenBlockPrefabs, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "maxSizeX", maxSizeX);
  engine::Field(v, "maxSizeY", maxSizeY);
  engine::Field(v, "spacesSaved", spacesSaved, engine::kNoTemplate);
  engine::Field(v, "numberToUnlock", numberToUnlock, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "unlockNumber", unlockNumber, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "time", time, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "levelingUp", levelingUp, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
