/*
 * Holds the player's side of a run: the chosen character, the energy called AP, experience and
 * levels, the starting backpack and the revives. Binding a character comes first, because levels,
 * starting objects and backpack size are read from its data and do nothing without it. Changes to
 * the energy go through ChangeAP or SetAP, which also keep the counter, the statistics and the
 * end-turn hint in step. Base numbers such as health and energy per turn pass through the talent
 * service when there is one. Most scene objects are optional, and a missing one just skips its
 * step.
 */
#include "progression/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ITalent.h"
#include "backpack/GridSquare.h"
#include "combat/ActionButtonManager.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/ModularBackpack.h"
#include "progression/PlayerStatTracking.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextH3{engine::ContentKind::TextKey, "h3"};

// Content names used here; --check-content looks each one up.
const engine::ContentName kEndTurnPulseState{engine::ContentKind::AnimatorState, "Pulse"};
const engine::ContentName kPulseDownState{engine::ContentKind::AnimatorState, "AP_PulseDown"};
const engine::ContentName kPulseUpState{engine::ContentKind::AnimatorState, "AP_PulseUp"};

using Kind = RunType::RunProperty::Type;
using StatsType = cfg::Game::StatsType;

constexpr int kBaseMaxHealth = 40;
constexpr int kMaxScalingEnergy = 5;

// Without a tracker in the scene the amount is simply not counted.
void AddStat(const std::string& name, int amount) {
  if (PlayerStatTracking* tracker = PlayerStatTracking::main()) tracker->AddStat(name, amount);
}

// The talent service gets the base and returns the value to use in its place; without the service
// the base itself is used.
int WithTalent(StatsType type, int base) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  ITalent* talent = core ? core->Get<ITalent>() : nullptr;
  return talent ? talent->GetTalentValue(type, static_cast<float>(base)) : base;
}

CharacterName ChosenInSettings(CharacterName fallback) {
  Singleton* settings = Singleton::Instance();
  return settings ? settings->character : fallback;
}

// A negative number must become 0 here: ShowCostume compares it as an unsigned size, where -1
// would turn into a huge number and select the last costume.
int ChosenCostume() {
  Singleton* settings = Singleton::Instance();
  return settings ? std::max(0, settings->costumeNumber) : 0;
}

bool HasGridSquare(const std::vector<engine::BoxCollider2D*>& hits) {
  return std::any_of(hits.begin(), hits.end(), [](engine::BoxCollider2D* c) {
    return c->gameObject()->GetComponent<GridSquare>() != nullptr;
  });
}

}  // namespace

PD_REGISTER_COMPONENT(Player) {}

// Binds only the character's data, with no change of looks or buttons; that is left to
// ChoseCharacter.
void Player::OnFirstFrame() {
  ChooseCharacterSimpleStart();
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>();
  difference = {-0.6f, 1.2f, 15};
  // The base is 0, so the free revives come from the talent alone, and without a talent service
  // there are none.
  ADReviveTimes = WithTalent(StatsType::Revive, 0);
}

void Player::OnFrame() {
  if (!apText) return;
  // Beside the figure, which may stand apart from this object.
  const engine::Transform* figure = animator ? animator->transform() : transform();
  // It is the label's parent that moves, and that ShowAP and HideAP switch, so whatever else hangs
  // under it goes along with the number.
  if (engine::Transform* display = apText->transform()->parent())
    display->SetPosition(figure->position() + difference);
}

void Player::PulseCounter(const char* state) {
  if (APAnimator) APAnimator->Play(state, 0, 0);
}

void Player::ShowAP() {
  if (!apText) return;
  if (engine::Transform* display = apText->transform()->parent())
    display->gameObject()->SetActive(true);
}

void Player::HideAP() {
  if (!apText) return;
  if (engine::Transform* display = apText->transform()->parent())
    display->gameObject()->SetActive(false);
}

// The label doesn't watch AP, so this has to run after each change of it.
void Player::Relabel() {
  if (apText) apText->text = std::to_string(AP);
}

// Reads AP, so it must run after the new value is stored. The tutorial moves on here too: with
// energy spent, a living target and the step at firstAttack, it shows the energy lesson and
// advances to firstAPAD, which keeps the lesson from being shown again on the next call. Without
// an animated end-turn button neither happens.
void Player::PulseEndTurnWhenEmpty() {
  if (AP >= 1) return;
  GameManager* gm = GameManager::Instance.Get();
  engine::Animator* endTurn =
      gm && gm->endTurnButton ? gm->endTurnButton->GetComponent<engine::Animator>() : nullptr;
  if (!endTurn) return;
  using Step = TutorialManager::TutorialSequence;
  if (TutorialManager* tutorial = engine::World::FindObjectOfType<TutorialManager>();
      tutorial && tutorial->tutorialSequence == Step::firstAttack && gm->targetedEnemy &&
      !gm->targetedEnemy->dead) {
    gm->ShowAPTutorial();
    tutorial->tutorialSequence = Step::firstAPAD;
  }
  endTurn->Play(kEndTurnPulseState);
}

// An amount of 0 plays no pulse and counts nothing, but still shows the counter, redraws it and
// checks for empty energy. AP is not limited here: 1 with a change of -3 becomes -2.
void Player::ChangeAP(int amount) {
  if (amount < 0) {
    PulseCounter(kPulseDownState.c_str());
    AddStat("Energy used", amount);
  } else if (amount > 0) {
    PulseCounter(kPulseUpState.c_str());
    AddStat("Energy gained", amount);
  }
  ShowAP();
  AP += amount;
  PulseEndTurnWhenEmpty();
  Relabel();
}

void Player::SetAP(int amount) {
  // Counts the full new amount, not the difference: going from 1 to 3 records 3 gained.
  AddStat("Energy gained", amount);
  // Compares with the old AP, so it must come before the assignment. An equal amount pulses up.
  PulseCounter(amount < AP ? kPulseDownState.c_str() : kPulseUpState.c_str());
  ShowAP();
  AP = amount;
  PulseEndTurnWhenEmpty();
  Relabel();
}

// Starts a turn by resetting the two ad-related fields and setting the energy outright, so energy
// left from the last turn doesn't carry over. A fixed-energy run property outranks a scaling one,
// and both replace APperTurn.
void Player::NextTurn() {
  APAdChance = 3;
  IsADExtendPack = false;
  int base = APperTurn;
  if (auto fixed = RunTypeManager::CheckForRunProperty(Kind::setEnergy)) {
    base = fixed->value;
  } else if (auto scaling = RunTypeManager::CheckForRunProperty(Kind::scalingEnergy)) {
    GameManager* gm = GameManager::Instance.Get();
    GameFlowManager* flow = gm && gm->gameFlowManager
                                ? gm->gameFlowManager.Get()
                                : engine::World::FindObjectOfType<GameFlowManager>();
    const int turnNumber = flow ? flow->turnNumber : 1;
    // A scaling value of 1 gives 1 on turn 1 and 3 on turn 3, and from turn 5 on it stays at 5.
    // The talent is applied after this cap, so its result is not bound by it.
    base = std::min(scaling->value + turnNumber - 1, kMaxScalingEnergy);
  }
  SetAP(WithTalent(StatsType::AP, base));
}

void Player::AdFillAPSuc() {
  ChangeAP(2);
  // Items that became affordable lose their greyed look.
  if (GameManager* gm = GameManager::Instance.Get()) gm->ResetColors();
}

// An amount of 0 is used by IncrementLevel and ChoseCharacter just to redraw the label. In a run
// without experience the method returns first, so the label isn't redrawn either.
void Player::AddExperience(int amount) {
  if (RunTypeManager::CheckForRunProperty(Kind::noXP)) return;
  AddStat("Experience gained", amount);
  experience += amount;
  RelabelExperience();
}

void Player::RelabelExperience() {
  if (!experienceText) return;
  const int levels = chosenCharacter ? static_cast<int>(chosenCharacter->levelUps.size()) : 0;
  // level is the index of the last entry reached, -1 before the first. With three entries, level 1
  // still shows the requirement of entry 2, while level 2 shows the fixed text. Without a
  // character the fixed text is shown as well.
  if (level < levels - 1) {
    const int next = chosenCharacter->levelUps[level + 1].xpRequired;
    experienceText->text = "Exp:" + std::to_string(experience) + "/" + std::to_string(next);
  } else {
    experienceText->text = LanguageManager::TextOf(kTextH3);
  }
}

// Takes at most one level per call and says whether it did, so several levels' worth of experience
// needs several calls.
bool Player::IncrementLevel() {
  if (!chosenCharacter) return false;
  const auto& table = chosenCharacter->levelUps;
  // level starts at -1; anything outside the table (a bad save, say) reaches no level.
  const int next = level + 1;
  if (next < 0 || next >= static_cast<int>(table.size())) return false;
  if (experience < table[next].xpRequired) return false;
  level = next;
  // The requirement is spent, not just reached: 25 experience against a requirement of 10 leaves
  // 15 towards the next level.
  experience -= table[next].xpRequired;
  // Redraws the label, after both level and experience have their new values.
  AddExperience(0);
  if (auto* manager = engine::World::FindObjectOfType<LevelUpManager>();
      manager && !table[next].rewards.empty() && table[next].rewards.front())
    manager->spacesSaved = table[next].rewards.front()->rewardValue;
  return true;
}

bool Player::LevelUp() {
  if (!IncrementLevel()) return false;
  auto* manager = engine::World::FindObjectOfType<LevelUpManager>();
  if (!manager) {
    engine::Log::Error("Player: a level was reached but the scene has no LevelUpManager");
    // Still true, because IncrementLevel has already raised the level and spent the experience.
    return true;
  }
  manager->StartRoutine(manager->LevelUp(0));
  return true;
}

void Player::ChooseCharacterSimpleStart() {
  characterName = ChosenInSettings(characterName);
  // With duplicates the last match wins; with no match the character bound before stays.
  for (const auto& candidate : characterProperties)
    if (candidate && candidate->characterName == characterName) chosenCharacter = candidate;
}

void Player::ShowCostume(const Character& character) {
  if (animator && !character.animatorControllers.empty()) {
    const size_t last = character.animatorControllers.size() - 1;
    // Each list is capped by its own length: costume 4 with three controllers uses index 2. The
    // map sprites below may have a different count and are capped separately.
    animator->SetController(character.animatorControllers[std::min<size_t>(ChosenCostume(), last)]);
  }
  if (!character.mapCharacterSprite.empty()) {
    const size_t last = character.mapCharacterSprite.size() - 1;
    if (auto* token = engine::World::FindObjectOfType<DungeonPlayer>())
      if (auto* sprite = token->gameObject()->GetComponent<engine::SpriteRenderer>())
        sprite->sprite = character.mapCharacterSprite[std::min<size_t>(ChosenCostume(), last)];
  }
  if (engine::GameObject* map = engine::World::FindWithTag("mapBackground"))
    if (auto* sprite = map->GetComponent<engine::SpriteRenderer>())
      sprite->sprite = character.mapSprite;
}

// The full binding: data, looks, buttons and labels. It finds the animator itself, so it doesn't
// depend on OnFirstFrame having run. When no valid character is found, chosenCharacter stays as it
// was and the buttons are built from that one, if there is one.
void Player::ChoseCharacter() {
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>();
  characterName = ChosenInSettings(characterName);
  std::shared_ptr<Character> found;
  for (const auto& candidate : characterProperties)
    if (candidate && candidate->characterName == characterName) found = candidate;
  if (characterProperties.empty()) {
    // A scene not dressed with its characters yet: nothing to bind, and nothing broken either.
    engine::Log::Warn("Player: the scene lists no characters; none is bound");
  } else if (!found) {
    // The null pointer serves only to select the enum by its type. A number without a name is
    // logged as "?".
    const std::string* name =
        EnumInfoOf(static_cast<CharacterName*>(nullptr)).NameOf(static_cast<int>(characterName));
    engine::Log::Error("Player: no character data for " + (name ? *name : std::string("?")));
  } else if (const auto problems = found->Problems(); !problems.empty()) {
    // Data that reports problems is not bound at all; each problem gets its own log line.
    for (const auto& line : problems) engine::Log::Error(line);
  } else {
    chosenCharacter = found;
    ShowCostume(*found);
  }
  if (auto* buttons = engine::World::FindObjectOfType<ActionButtonManager>()) {
    // Stops a button creation still under way, so that two of them don't run side by side.
    buttons->StopAllRoutines();
    if (chosenCharacter)
      buttons->StartRoutine(buttons->CreateButtons(chosenCharacter->buttonTypes));
    buttons->EnableOutOfBattleButtons();
  }
  AddExperience(0);
  if (stats) stats->SetHealth(stats->health);
}

void Player::NewRun() {
  ReviveTimes = GameConst::REVIVE_TIMES;
  if (!stats) return;
  // The maximum goes first, because the next line fills the health up to it. Without a talent
  // service that is 40.
  stats->SetMaxHP(WithTalent(StatsType::HP, kBaseMaxHealth));
  stats->SetHealth(stats->maxHealth);
}

void Player::SpawnObjects() {
  if (!chosenCharacter) return;
  GameManager* gm = GameManager::Instance.Get();
  // Under the backpack's items, whose lattice is the cells': a drag snaps in its parent's space.
  engine::Transform* parent = gm ? gm->inventoryItemsParent.Get() : nullptr;
  for (const auto& kit : chosenCharacter->startingObjects)
    if (kit) engine::Instantiate(*kit, engine::Vec3{0, 0, 0}, 0.0f, parent);
  // Started after the loop, so that every starting object is already in place when the items are
  // moved.
  if (gm) gm->StartRoutine(gm->MoveItems({0, 0}));
}

void Player::SetBagSize() {
  if (!chosenCharacter) return;
  engine::GameObject* parentObject = engine::World::FindWithTag("GridParent");
  if (!parentObject || !gridPrefab) {
    engine::Log::Error("Player: the starting backpack needs a GridParent and a cell template");
    return;
  }
  engine::Transform* parent = parentObject->transform();
  const engine::Vec2 size = chosenCharacter->defaultBagSize;
  // Columns run from -halfWidth to halfWidth, so their number is always odd: a size of 5 gives
  // half 2 and five columns, and a size of 4 gives the same.
  int halfWidth = static_cast<int>(std::floor(size.x * 0.5f));
  if (auto width = RunTypeManager::CheckForRunProperty(Kind::startingBackpackSize))
    halfWidth = (width->value - 1) / 2;
  const int halfHeight = static_cast<int>(std::floor(size.y * 0.5f));
  for (int x = -halfWidth; x <= halfWidth; ++x)
    for (int y = -halfHeight; y <= halfHeight; ++y) {
      const engine::Vec3 local{static_cast<float>(x), static_cast<float>(y), 0};
      const engine::Vec3 world = parent->TransformPoint(local);
      // A point that already has a cell is skipped, so calling this again doesn't stack cells. The
      // physics query needs world coordinates, while the cell is placed in the parent's space.
      if (HasGridSquare(engine::Physics2D::OverlapPointAll({world.x, world.y}))) continue;
      if (engine::GameObject* cell =
              engine::Instantiate(*gridPrefab, std::nullopt, std::nullopt, parent))
        cell->transform()->SetLocalPosition(local);
    }
  // Both calls work on the finished grid, so they come after the loop.
  if (auto* frame = engine::World::FindObjectOfType<ModularBackpack>()) frame->SetBackpackSprites();
  if (auto* manager = engine::World::FindObjectOfType<LevelUpManager>()) manager->ResizeBackpack();
}

// Mind the pairing: a free revive spends ADReviveTimes, the count set from the talent, and an ad
// revive spends ReviveTimes, the count set by NewRun. If both flags are set, the free one is used.
// With neither, both counts drop to 0, so no revive is left.
void Player::ReviveEnd(bool freeRevive, bool adRevive) {
  if (freeRevive) {
    ADReviveTimes -= 1;
    if (stats) stats->SetHealth(stats->maxHealth);
  } else if (adRevive) {
    ReviveTimes -= 1;
    if (stats) stats->SetHealth(stats->maxHealth);
  } else {
    ADReviveTimes = 0;
    ReviveTimes = 0;
  }
  if (reviveEffect) reviveEffect->Play();
}

// The fields marked kNoTemplate are counters and flags that change during a run, while the
// references and the character data carry no mark. The counter's offset, difference, is not listed
// because OnFirstFrame sets it.
void Player::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "stats", stats);
  engine::Field(v, "experience", experience, engine::kNoTemplate);
  engine::Field(v, "chosenCharacter", chosenCharacter);
  engine::Field(v, "characterName", characterName);
  engine::Field(v, "characterProperties", characterProperties);
  engine::Field(v, "level", level, engine::kNoTemplate);
  engine::Field(v, "AP", AP, engine::kNoTemplate);
  engine::Field(v, "APAdChance", APAdChance, engine::kNoTemplate);
  engine::Field(v, "IsADExtendPack", IsADExtendPack, engine::kNoTemplate);
  engine::Field(v, "uncommonLuck", uncommonLuck, engine::kNoTemplate);
  engine::Field(v, "rareLuck", rareLuck, engine::kNoTemplate);
  engine::Field(v, "legendaryLuck", legendaryLuck, engine::kNoTemplate);
  engine::Field(v, "itemToInteractWith", itemToInteractWith);
  engine::Field(v, "apText", apText);
  engine::Field(v, "experienceText", experienceText);
  engine::Field(v, "APAnimator", APAnimator);
  engine::Field(v, "animator", animator);
  engine::Field(v, "gridPrefab", gridPrefab);
  engine::Field(v, "ADReviveTimes", ADReviveTimes, engine::kNoTemplate);
  engine::Field(v, "ReviveTimes", ReviveTimes, engine::kNoTemplate);
  engine::Field(v, "reviveEffect", reviveEffect);
}

}  // namespace game
