#include "progression/TutorialManager.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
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

}  // namespace

PD_REGISTER_COMPONENT(TutorialManager) {}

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
  // TODO(tutorial work): the scripted CR8 battles (battle1) and Tote battles (SpawnToteItems)
  // of steps cr8battle1..8 and toteBattle1..4.
}

void TutorialManager::TutorialTurnEnd() {
  // TODO(tutorial work): in steps cr8battle1..8 destroy every item that is not a Core
  // (ItemMovement::DelayDestroy); in steps toteBattle1..4 the carving deck destroys all carvings.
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
  engine::Field(v, "clickMe", clickMe);
  engine::Field(v, "Hand", Hand);
}

}  // namespace game
