#include "progression/TutorialManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/save/SaveError.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

using Step = TutorialManager::TutorialSequence;

int N(Step s) { return static_cast<int>(s); }

// The prompt of the battle step a combat start moves to; empty when that step has none.
std::string PromptKeyOf(Step next) {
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
  // TODO(run director work): slide the tutorial prompt in at height 550 (ShowPromptText on the
  // tutorial text).
}

// The scripted items of each CR8 battle, as indices into cr8TutorialItems.
const std::vector<int> kCr8BattleItems[] = {{0},       {1, 1}, {2},    {3, 4},
                                            {7, 7, 5}, {8, 6}, {2, 1}, {7, 7, 9}};

bool InCr8Battle(Step s) { return N(s) >= N(Step::cr8battle1) && N(s) <= N(Step::cr8battle8); }

}  // namespace

PD_REGISTER_COMPONENT(TutorialManager) {}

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

engine::Routine TutorialManager::battle1(int num) {
  if (num < 0 || num >= static_cast<int>(std::size(kCr8BattleItems))) co_return;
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
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if ((gm = GameManager::Instance.Get())) gm->StartReorganization();
}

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
  if (gm && gm->rotateButton) gm->rotateButton->SetActive(false);
}

void TutorialManager::CombatEnd() {
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->tutorialText && gm->gameObject()->activeInHierarchy())
    gm->StartRoutine(gm->HidePromptText(gm->tutorialText->transform(), 1500));
  if (tutorialSequence == Step::toteBattle4) tutorialSequence = Step::toteChest;
}

void TutorialManager::TutorialTurnStart() {
  if (InCr8Battle(tutorialSequence))
    StartRoutine(battle1(N(tutorialSequence) - N(Step::cr8battle1)));
  // TODO(carving work): steps toteBattle1..4 deal their carvings (SpawnToteItems) once the
  // carving deck exists.
}

void TutorialManager::TutorialTurnEnd() {
  if (InCr8Battle(tutorialSequence))
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (std::find(item->itemType.begin(), item->itemType.end(), Item2::ItemType::Core) ==
          item->itemType.end())
        // TODO(backpack work): ItemMovement::DelayDestroy once the item handle has it.
        engine::Destroy(item->gameObject());
  // TODO(carving work): in steps toteBattle1..4 the carving deck destroys all carvings.
}

void TutorialManager::HideClickMe() {
  if (clickMe) clickMe->gameObject()->SetActive(false);
  if (Hand) Hand->gameObject()->SetActive(false);
  // TODO(tutorial work): kill the hand's bounce tween once ShowClickMe starts one.
}

void TutorialManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "tutorialSequence", tutorialSequence);
  engine::Field(v, "playType", playType);
  engine::Field(v, "alwaysGenerateReorganizeItem", alwaysGenerateReorganizeItem);
  engine::Field(v, "allowCursesToBeMoved", allowCursesToBeMoved);
  engine::Field(v, "cr8TutorialItems", cr8TutorialItems);
  engine::Field(v, "toteTutorialItems", toteTutorialItems);
  engine::Field(v, "clickMe", clickMe);
  engine::Field(v, "Hand", Hand);
}

}  // namespace game
