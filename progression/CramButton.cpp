/*
 * Charges action points for a tap in the player's turn and keeps the badge in step with the rising
 * price. Tap decides by battle phase, and the code that changes `currentEnergyCost` calls ShowCost
 * afterwards, since the badge does not watch the field. Hovering is separate: it only drives the
 * animator and the satchel's highlights. References to the flow manager and the satchel are looked
 * up on the first frame and again on use if empty.
 */
#include "progression/CramButton.h"

#include <string>

#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/Satchel.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

namespace {
using engine::ContentKind;
using engine::ContentName;
using engine::ContentStatus;

const ContentName kNoActionPoints{ContentKind::TextKey, "gm15"};
const ContentName kWiggleState{ContentKind::AnimatorState, "cramWiggle", ContentStatus::NotMadeYet};
const ContentName kStaticState{ContentKind::AnimatorState, "cramStatic", ContentStatus::NotMadeYet};
}  // namespace

PD_REGISTER_COMPONENT(CramButton) {}

void CramButton::ResetAllCramButtonCosts() {
  // The `true` takes in inactive buttons as well, so one that is hidden when the reset comes
  // doesn't keep its old cost.
  for (CramButton* button : engine::World::FindObjectsOfType<CramButton>(true)) {
    button->currentEnergyCost = 0;
    button->ShowCost();
  }
}

void CramButton::OnFirstFrame() {
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
  satchel = engine::World::FindObjectOfType<Satchel>();
  if (energyTransform) energyTransform->SetRotation(0);
  ShowCost();
}

void CramButton::Tap() {
  using Phase = GameFlowManager::BattlePhase;
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  // With no flow manager the phase counts as out of battle, so the tap costs nothing and just
  // refreshes the badge.
  const Phase phase = gameFlowManager ? gameFlowManager->battlePhase : Phase::outOfBattle;
  if (phase == Phase::playerAction || phase == Phase::enemyTurn) return;
  if (phase != Phase::playerTurn) {
    ShowCost();
    return;
  }
  Player* player = engine::World::FindObjectOfType<Player>();
  // The current cost is paid before it rises. With 3 points, the first three uses cost 0, 1 and 2
  // and leave none; the fourth, at 3, is refused and the cost stays 3. A first use passes even
  // with no points.
  if (player && player->AP >= currentEnergyCost) {
    player->ChangeAP(-currentEnergyCost);
    ++currentEnergyCost;
    ShowCost();
  } else if (GameManager* gm = GameManager::Instance.Get()) {
    gm->CreatePopUp(LanguageManager::TextOf(kNoActionPoints));
  }
}

void CramButton::OnPointerClick(engine::PointerEventData&) { Tap(); }

void CramButton::OnPointerEnter(engine::PointerEventData&) { Play(kWiggleState.str()); }

void CramButton::OnPointerExit(engine::PointerEventData&) {
  // The satchel may not have existed on the first frame, so it is looked for again here.
  if (!satchel) satchel = engine::World::FindObjectOfType<Satchel>();
  if (satchel) satchel->EndCramHighlights();
  Play(kStaticState.str());
}

void CramButton::Play(const std::string& state) {
  // Hover events that reach a button hidden by itself or by a parent leave its animator alone.
  if (animator && animator->gameObject()->activeInHierarchy()) animator->Play(state);
}

void CramButton::ShowCost() {
  if (!energyTransform) return;
  engine::GameObject* badge = energyTransform->gameObject();
  // The badge is switched before its text is written, so at cost 0 it goes dark and the old number
  // simply stays in it unseen.
  badge->SetActive(currentEnergyCost != 0);
  if (currentEnergyCost == 0) return;
  const std::string number = std::to_string(currentEnergyCost);
  // The badge may hold either kind of label; a world label is preferred and the UI label is tried
  // only without one.
  if (auto* label = badge->GetComponentInChildren<engine::WorldLabel>(true))
    label->text = number;
  else if (auto* uiLabel = badge->GetComponentInChildren<engine::Label>(true))
    uiLabel->text = number;
}

void CramButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
  engine::Field(v, "animator", animator);
  engine::Field(v, "satchel", satchel, engine::kRunTimeOnly);
  engine::Field(v, "cramDirection", cramDirection);
  engine::Field(v, "energyTransform", energyTransform);
  engine::Field(v, "currentEnergyCost", currentEnergyCost, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
