#include "progression/Player.h"

#include <algorithm>
#include <string>

#include "app/ITalent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/WorldLabel.h"
#include "progression/Character.h"
#include "progression/PlayerStatTracking.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
// TODO(content not made yet): the names marked NotMadeYet.
const engine::ContentName kEndTurnPulseState{engine::ContentKind::AnimatorState, "Pulse",
                                             engine::ContentStatus::NotMadeYet};
const engine::ContentName kPulseDownState{engine::ContentKind::AnimatorState, "AP_PulseDown",
                                          engine::ContentStatus::NotMadeYet};
const engine::ContentName kPulseUpState{engine::ContentKind::AnimatorState, "AP_PulseUp",
                                        engine::ContentStatus::NotMadeYet};
}  // namespace

namespace {

using Kind = RunType::RunProperty::Type;

void AddStat(const std::string& name, int amount) {
  if (PlayerStatTracking* tracker = PlayerStatTracking::main()) tracker->AddStat(name, amount);
}

int WithTalent(cfg::Game::StatsType type, int base) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  ITalent* talent = core ? core->Get<ITalent>() : nullptr;
  return talent ? talent->GetTalentValue(type, static_cast<float>(base)) : base;
}

}  // namespace

PD_REGISTER_COMPONENT(Player) {}

void Player::PulseCounter(const char* state) {
  if (APAnimator) APAnimator->Play(state, 0, 0);
}

void Player::ShowCounter() {
  if (!apText) return;
  if (engine::Transform* display = apText->transform()->parent())
    display->gameObject()->SetActive(true);
}

void Player::Relabel() {
  if (apText) apText->text = std::to_string(AP);
}

void Player::PulseEndTurnWhenEmpty() {
  if (AP >= 1) return;
  GameManager* gm = GameManager::Instance.Get();
  engine::Animator* endTurn =
      gm && gm->endTurnButton ? gm->endTurnButton->GetComponent<engine::Animator>() : nullptr;
  if (!endTurn) return;
  // TODO(tutorial work): at the step firstAttack with a living targeted enemy, show the
  // consumable hint (GameManager::ShowAPTutorial) and move the step to firstAPAD.
  endTurn->Play(kEndTurnPulseState);
}

void Player::ChangeAP(int amount) {
  if (amount < 0) {
    PulseCounter(kPulseDownState.c_str());
    AddStat("Energy used", amount);
  } else if (amount > 0) {
    PulseCounter(kPulseUpState.c_str());
    AddStat("Energy gained", amount);
  }
  ShowCounter();
  AP += amount;
  PulseEndTurnWhenEmpty();
  Relabel();
}

void Player::SetAP(int amount) {
  AddStat("Energy gained", amount);
  PulseCounter(amount < AP ? "AP_PulseDown" : "AP_PulseUp");
  ShowCounter();
  AP = amount;
  PulseEndTurnWhenEmpty();
  Relabel();
}

void Player::NextTurn() {
  APAdChance = 3;
  int base = 3;
  if (auto fixed = RunTypeManager::CheckForRunProperty(Kind::setEnergy)) {
    base = fixed->value;
  } else if (auto scaling = RunTypeManager::CheckForRunProperty(Kind::scalingEnergy)) {
    // TODO(combat flow work): the turn number is GameFlowManager::turnNumber (1 on the first
    // turn); until the combat flow hands it over every turn counts as the first.
    const int turnNumber = 1;
    base = std::min(scaling->value + turnNumber - 1, 5);
  }
  SetAP(WithTalent(cfg::Game::StatsType::AP, base));
}

void Player::AddExperience(int amount) {
  if (RunTypeManager::CheckForRunProperty(Kind::noXP)) return;
  AddStat("Experience gained", amount);
  experience += amount;
  // TODO(level-up work): relabel the experience line ("Exp:" + experience + "/" + the next
  // level's requirement, or the "h3" text at the last level) once the level table exists.
}

void Player::ChoseCharacter() {
  // TODO(character work): bind the character named by Singleton::character from the character
  // list, create its action buttons (ActionButtonManager::CreateButtons with `buttonTypes`) and
  // enable the out-of-battle row.
  engine::Log::Warn("Player: ChoseCharacter is not available yet");
}

void Player::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  // TODO(character work): describe `stats` (bound in the scene) once this file includes the
  // combatant status; it is only forward-declared here for now.
  engine::Field(v, "experience", experience, engine::kNoTemplate);
  engine::Field(v, "chosenCharacter", chosenCharacter);
  engine::Field(v, "characterName", characterName);
  engine::Field(v, "AP", AP, engine::kNoTemplate);
  engine::Field(v, "APAdChance", APAdChance, engine::kNoTemplate);
  engine::Field(v, "uncommonLuck", uncommonLuck, engine::kNoTemplate);
  engine::Field(v, "rareLuck", rareLuck, engine::kNoTemplate);
  engine::Field(v, "legendaryLuck", legendaryLuck, engine::kNoTemplate);
  engine::Field(v, "itemToInteractWith", itemToInteractWith);
  engine::Field(v, "apText", apText);
  engine::Field(v, "APAnimator", APAnimator);
}

}  // namespace game
