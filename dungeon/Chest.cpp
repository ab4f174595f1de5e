/*
 * Runs a chest figure from the tap to its contents. A tap leads to Open, which refuses repeats,
 * marks the linked event finished and then takes the first path that applies: a mimic battle, a
 * guided tutorial's gifts, or the contents chosen by type. The mimic decision is read from the
 * DungeonEvent, not made here, so the chest needs its dungeonEvent link before it is tapped. Box
 * items are all spawned first and then moved to their places by a routine on the run director.
 */
#include "dungeon/Chest.h"

#include <algorithm>
#include <string>

#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "items/Item2.h"
#include "presentation/SoundManager.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/InventoryMask.h"

namespace game {

PD_REGISTER_COMPONENT(Chest) {}

namespace {

using Floor = DungeonLevel::Floor;
using Step = TutorialManager::TutorialSequence;
using PlayType = TutorialManager::PlayType;

// Content names used here; --check-content looks each one up.
const engine::ContentName kOpenSound{engine::ContentKind::Sound, "openChest"};

// A standard chest holds this many items, before a run variant adds to them.
constexpr int kStandardItems = 4;
// A components chest lays out five and lets one be taken.
constexpr int kComponentsOffered = 5;
// The mimic's health: 12 a floor on top of 20, at most 220.
constexpr int kMimicHealthPerFloor = 12, kMimicBaseHealth = 20, kMimicMaxHealth = 220;
// The mimic's attacks grow with the floor up to this low end; the high end is 1.2 times it.
constexpr float kMimicMaxLowPower = 25;
// The opening's sparkle rises a little above the chest.
constexpr engine::Vec3 kParticlesAbove{0, 0.1f, 0};
// Loose items of a standard chest gather just above the backpack's offer row.
constexpr engine::Vec2 kBoxItemsOffset{0, 0.8f};
// The main tutorial's first item lies on its side, so the player learns to turn it.
constexpr float kFirstTutorialItemRotation = -90;

// False also without a run director or a level, so OnFirstFrame then hides the hints instead of
// leaving them as the template had them.
bool OnOpeningFloor(const GameManager* gm) {
  return gm && gm->dungeonLevel && gm->dungeonLevel->currentFloor == Floor::intro;
}

}  // namespace

void Chest::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  const bool hints = OnOpeningFloor(gameManager.Get());
  if (text) text->SetActive(hints);
  if (hand) hand->SetActive(hints);
}

void Chest::OnPointerClick(engine::PointerEventData&) { Open(); }

void Chest::Open() {
  GameManager* gm = GameManager::Instance.Get();
  // DungeonEvent::OpenPanel raises viewingEvent and Door::WalkToDoor raises travelling; while
  // either holds, a tap changes nothing, not even the hints.
  if (isOpen || (gm && (gm->travelling || gm->viewingEvent))) return;
  if (text) engine::Destroy(text.Get());
  if (hand) hand->SetActive(false);
  if (DungeonEvent* ev = dungeonEvent.Get()) {
    // Property values add up, so adding 0 creates the finished entry the first time and leaves it
    // unchanged after that; IsFinished looks for the entry, not its value. Done before the mimic
    // branch, so the room counts as finished on either path.
    ev->AddEventProperty(DungeonEvent::EventProperty::Type::finished, 0);
    const bool bossFloor = gm && gm->dungeonLevel && gm->dungeonLevel->currentFloor == Floor::boss;
    // The stored roll is 1 for a mimic and -999 for an ordinary chest, and the getter gives -1
    // when there is no roll, so only a mimic reaches 1. The event rolls without knowing the
    // chest's type, so carving and components chests are ruled out here.
    if (ev->GetEventPropertyValue(DungeonEvent::EventProperty::Type::mimic) >= 1 && !bossFloor &&
        type == Type::standard) {
      BecomeMimic();
      return;
    }
  }
  if (chestParticles)
    engine::Instantiate(*chestParticles, transform()->position() + kParticlesAbove, 0.0f);
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kOpenSound);
  // Comes after the mimic branch, so a mimic chest without its template is not marked open, and
  // before the contents, so a second tap gives nothing more.
  isOpen = true;
  if (openSprite)
    if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>())
      renderer->sprite = openSprite;
  // Tutorial gifts replace the normal contents: once they are given, the chest's type no longer
  // matters.
  if (GiveTutorialItems()) return;
  switch (type) {
    case Type::components:
      if (!gm) return;
      gm->SpawnItemsOfType(Item2Types::ItemType::Component, kComponentsOffered);
      gm->StartSimpleLimitedItemGetPeriod(1, false, false);
      break;
    case Type::carving:
      if (Tote* tote = Tote::Find()) tote->SpawnCarvings();
      if (gm) gm->StartSimpleLimitedItemGetPeriod(1, false, false);
      break;
    case Type::standard: {
      int num = kStandardItems;
      // The variant's value goes on top of the base: a value of 2 gives 4 + 2 = 6 items.
      if (auto extra =
              RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::chestsContainExtra))
        num += extra->value;
      SpawnBoxItems(num, {});
      OpenBackpack();
      if (gm) gm->ShowRefreshedButton(GameManager::ERefreshpropBtnType::ESimpleBox);
      break;
    }
  }
}

// The enemy is made and scaled before StartCombat, so the battle begins with its final health and
// attacks; the chest itself goes last.
void Chest::BecomeMimic() {
  GameManager* gm = GameManager::Instance.Get();
  if (!mimicPrefab) {
    engine::Log::Error("Chest: a mimic chest has no mimic template; it stays a closed chest");
    return;
  }
  engine::GameObject* mimic =
      engine::Instantiate(*mimicPrefab, transform()->position(), 0.0f, transform()->parent());
  Enemy* enemy = mimic ? mimic->GetComponent<Enemy>() : nullptr;
  if (!enemy) {
    engine::Log::Error("Chest: the mimic template has no enemy; no battle starts");
    return;
  }
  const int floor = gm ? gm->floor_ : 0;
  // Floor 5 gives 12 * 5 + 20 = 80 and floor 16 gives 212; floor 17 would give 224 and is held at
  // 220.
  enemy->health = std::min(kMimicHealthPerFloor * floor + kMimicBaseHealth, kMimicMaxHealth);
  // Floor 0, also used when there is no run director, counts as 1; a scale of 0 would leave the
  // mimic with attacks of no power.
  const float scale = static_cast<float>(std::max(floor, 1));
  for (const auto& intention : enemy->possibleAttacks)
    if (intention)
      for (const auto& attack : intention->attacks)
        if (attack) {
          // Only the low end of the template's range counts; its high end is replaced. With a low
          // end of 7, floor 3 gives 7 * 3 / 7 * 5 = 15, so the range is 15 to 18; floor 6 would
          // give 30, so the cap makes it 25 to 30.
          const float low = std::min(attack->powerRange.x * scale / 7.0f * 5.0f, kMimicMaxLowPower);
          attack->powerRange = {low, 1.2f * low};
        }
  if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->StartCombat();
  engine::Destroy(gameObject());
}

// Needs floor 0 and one of the three guided play types. After that the tutorial's current step
// picks the gifts, not the play type, so a step other than the two named ones gets startingItems.
bool Chest::GiveTutorialItems() {
  GameManager* gm = GameManager::Instance.Get();
  auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
  if (!gm || gm->floor_ != 0 || !tutorial) return false;
  const PlayType play = tutorial->playType;
  if (play != PlayType::tutorial && play != PlayType::cr8Tutorial && play != PlayType::totetorial)
    return false;
  const engine::Vec3 at = transform()->position();
  switch (tutorial->tutorialSequence) {
    case Step::toteChest: {
      Tote* tote = Tote::Find();
      Tote::CarvingList laidOut;
      if (tote)
        for (size_t i = 0; i < toteStartingItems.size(); ++i) {
          engine::GameObject* carving = tote->CreateInWorldCarving(toteStartingItems[i]);
          if (!carving) continue;
          // Must come before the position is read, because the resting place below takes its x
          // from the aligned carving. A carving that could not be made leaves its slot empty,
          // since i moves on regardless.
          tote->AlignCarving(carving, static_cast<int>(i), -4);
          if (auto* m = carving->GetComponent<ItemMovement>())
            m->outOfInventoryPosition = {carving->transform()->position().x, 3.05f, 0};
          laidOut.emplace_back(carving);
        }
      gm->StartSimpleLimitedItemGetPeriod(6, false, true);
      tutorial->CombatStart();
      if (gm->finishReorganizingButton) gm->finishReorganizingButton->SetActive(false);
      if (gm->rotateButton) gm->rotateButton->SetActive(true);
      gm->inventoryPhase = GameManager::InventoryPhase::open;
      if (tote) tote->EnableTutorialHandMove(laidOut);
      return true;
    }
    case Step::cr8battle8:
      for (const auto& item : cr8StartingItems)
        if (item) engine::Instantiate(*item, at, 0.0f);
      gm->StartRoutine(gm->MoveItems({0, 0}));
      tutorial->tutorialSequence = Step::trulyDone;
      OpenBackpack();
      return true;
    default: {
      // Cleared by the first item made, not by the first list entry, so a null at the front does
      // not use up the rotation.
      bool first = true;
      for (const auto& item : startingItems) {
        if (!item) continue;
        engine::Instantiate(*item, at, first ? kFirstTutorialItemRotation : 0.0f);
        first = false;
      }
      gm->StartRoutine(gm->MoveItems({0, 0}));
      gm->StartRoutine(gm->StartTutorial());
      OpenBackpack();
      return true;
    }
  }
}

void Chest::OpenBackpack() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  if (gm->rotateButton) gm->rotateButton->SetActive(true);
  gm->inventoryPhase = GameManager::InventoryPhase::open;
}

// `num` counts the rolled items only; num = 4 with two special rarities asks for six items in all.
void Chest::SpawnBoxItems(int num, const std::vector<Item2Types::Rarity>& specialRarities) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  const std::vector<Item2Types::ItemType> anyType = {Item2Types::ItemType::Any};
  auto make = [&](Item2Types::Rarity rarity) {
    if (engine::GameObject* g = gm->SpawnItem(anyType, {rarity}, false))
      if (Item2* item = g->GetComponent<Item2>()) item->CreateFromBox = true;
  };
  for (int i = 0; i < num; ++i) make(gm->ChooseRarity(0, true));
  for (Item2Types::Rarity rarity : specialRarities) make(rarity);
  gm->StartRoutine(gm->MoveItems(kBoxItemsOffset));
  gm->StartRoutine(DoShowInventoryMask());
}

// Lets one frame and then one physics step pass, so the items spawned by the caller have been
// through both before the depth changes. The director is looked up after the waits, not carried
// across them.
engine::Routine Chest::DoShowInventoryMask() {
  co_await engine::NextFrame{};
  co_await engine::NextFixedStep{};
  if (GameManager* gm = GameManager::Instance.Get()) gm->SetInventoryDepth(10, true);
  InventoryMask::Show();
}

void Chest::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "type", type);
  engine::Field(v, "chestParticles", chestParticles);
  engine::Field(v, "openSprite", openSprite);
  engine::Field(v, "startingItems", startingItems);
  engine::Field(v, "cr8StartingItems", cr8StartingItems);
  engine::Field(v, "toteStartingItems", toteStartingItems);
  engine::Field(v, "mimicPrefab", mimicPrefab);
  engine::Field(v, "text", text);
  engine::Field(v, "hand", hand);
  // An opened chest must stay opened after a reload, so isOpen and the event link are saved;
  // gameManager is not, as OnFirstFrame finds it again.
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "gameManager", gameManager, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
