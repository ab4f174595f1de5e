/*
 * Builds the action buttons of two rows, one for combat and one for outside it, and switches
 * between the rows. CreateButtons empties both rows and later fills them from one prefab, and each
 * button's click calls back a method of this component. Those methods hold no game rules: they
 * pass the press to GameManager or CR8Manager, or start a CR8Manager routine on GameFlowManager.
 * Whether the circuit runs on its own is kept in CR8Manager::setToRunForever, so the code here
 * that changes it, or switches rows, ends with SetButtonText to bring the labels into line.
 */
#include "combat/ActionButtonManager.h"

#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "progression/ReplacementText.h"
#include "progression/SimpleHoverText.h"
#include "run/GameManager.h"

namespace game {

namespace {
using engine::ContentKind;
using engine::ContentName;

const ContentName kOutState{ContentKind::AnimatorState, "BattleActionButtonsOut"};
const ContentName kReorganizeLabel{ContentKind::TextKey, "b5"};
const ContentName kScratchLabel{ContentKind::TextKey, "b6"};
const ContentName kTestLabel{ContentKind::TextKey, "b10"};
const ContentName kRunOnceLabel{ContentKind::TextKey, "b11"};
// These two keys are the on and off labels of the same button; SetButtonText finds that button's
// text by them, so no other text should use either key.
const ContentName kRunningOnItsOwnLabel{ContentKind::TextKey, "b12"};
const ContentName kRunOnItsOwnLabel{ContentKind::TextKey, "b13"};
const ContentName kScratchHover{ContentKind::TextKey, "bd1"};
const ContentName kReorganizeHover{ContentKind::TextKey, "bd2"};
const ContentName kTestHover{ContentKind::TextKey, "bd3"};
const ContentName kRunOnceHover{ContentKind::TextKey, "bd4"};
const ContentName kRunForeverHover{ContentKind::TextKey, "bd5"};

bool Shown(const engine::Ref<engine::GameObject>& row) { return row && row->activeInHierarchy(); }

// Only starts the state on a row that is showing; it does not deactivate the row. An unset or
// hidden row, or one without an Animator, is left as it is.
void PlayOut(const engine::Ref<engine::GameObject>& row) {
  if (!Shown(row)) return;
  if (auto* animator = row->GetComponent<engine::Animator>()) animator->Play(kOutState.str());
}

void DestroyChildren(const engine::Ref<engine::GameObject>& row) {
  if (!row) return;
  // Walks a copy of the child list, so the loop stays valid even if destroying a child changes the
  // list itself.
  for (engine::Transform* child : std::vector<engine::Transform*>(row->transform()->children()))
    engine::Destroy(child->gameObject());
}

bool PlaysTheCircuit() {
  const Player* player = engine::World::FindObjectOfType<Player>();
  return player && player->chosenCharacter &&
         player->chosenCharacter->characterName == CharacterName::CR8;
}
}  // namespace

PD_REGISTER_COMPONENT(ActionButtonManager) {
  using M = ActionButtonManager;
  engine::TypeRegistry::Method<M>("Reorganize", &M::Reorganize);
  engine::TypeRegistry::Method<M>("Scratch", &M::Scratch);
  engine::TypeRegistry::Method<M>("Test", &M::Test);
  engine::TypeRegistry::Method<M>("RunOnce", &M::RunOnce);
  engine::TypeRegistry::Method<M>("RunForever", &M::RunForever);
}

void ActionButtonManager::OnFirstFrame() {
  gameManager = engine::World::FindObjectOfType<GameManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
}

// Repeats the lookup while the reference is empty, so a press works even if OnFirstFrame found
// nothing. The result can still be null, and callers check it.
GameManager* ActionButtonManager::Director() {
  if (!gameManager) gameManager = engine::World::FindObjectOfType<GameManager>();
  return gameManager.Get();
}

// The list is taken by value because the body resumes after the caller has moved on, when a
// reference could dangle. Filling waits for the end of the frame and then a fixed step after
// clearing. An empty list just clears both rows, and a repeated type makes a repeated button.
engine::Routine ActionButtonManager::CreateButtons(std::vector<Type> types) {
  DestroyChildren(combatButtonsParent);
  DestroyChildren(outOfCombatButtonsParent);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  for (Type type : types) CreateButton(type);
}

// A type gives one button in one row, except RunForever, which gives one in each: {Scratch,
// RunForever} makes two combat buttons and one for outside combat.
void ActionButtonManager::CreateButton(Type type) {
  using M = ActionButtonManager;
  switch (type) {
    case Type::Reorganize:
      MakeButton(combatButtonsParent.Get(), type, kReorganizeLabel.c_str(),
                 kReorganizeHover.c_str(), &M::Reorganize);
      return;
    case Type::Scratch:
      MakeButton(combatButtonsParent.Get(), type, kScratchLabel.c_str(), kScratchHover.c_str(),
                 &M::Scratch);
      return;
    case Type::Test:
      MakeButton(outOfCombatButtonsParent.Get(), type, kTestLabel.c_str(), kTestHover.c_str(),
                 &M::Test);
      return;
    case Type::RunOnce:
      MakeButton(combatButtonsParent.Get(), type, kRunOnceLabel.c_str(), kRunOnceHover.c_str(),
                 &M::RunOnce);
      return;
    case Type::RunForever:
      // One in each row; only the out-of-battle one says what it does on hover.
      MakeButton(combatButtonsParent.Get(), type, kRunOnItsOwnLabel.c_str(), nullptr,
                 &M::RunForever);
      MakeButton(outOfCombatButtonsParent.Get(), type, kRunOnItsOwnLabel.c_str(),
                 kRunForeverHover.c_str(), &M::RunForever);
      return;
  }
}

// A null hover leaves the prefab's own hover text untouched. The text, hover and click parts are
// each optional on the prefab; one that is absent is skipped without an error.
void ActionButtonManager::MakeButton(engine::GameObject* row, Type type, const char* label,
                                     const char* hover, void (ActionButtonManager::*press)()) {
  if (!actionButtonPrefab || !row) {
    engine::Log::Error(std::string("ActionButtonManager: no ") + (row ? "button template" : "row") +
                       " for the button " + label);
    return;
  }
  engine::GameObject* made =
      engine::Instantiate(*actionButtonPrefab, engine::Vec3{0, 0, 0}, 0.0f, row->transform());
  if (!made) return;
  // Named by kind, so that a script or a maintainer finds "Battle Action Buttons/Scratch".
  if (const std::string* name =
          EnumInfoOf(static_cast<Type*>(nullptr)).NameOf(static_cast<int>(type)))
    made->SetName(*name);
  if (auto* text = made->GetComponent<ReplacementText>()) {
    text->key = label;
    text->ReplaceText();
  }
  if (hover)
    if (auto* holder = made->GetComponentInChildren<SimpleHoverText>(true)) holder->SetText(hover);
  if (auto* button = made->GetComponent<engine::Button>()) {
    // The listener holds a Ref and tests it on each click, instead of capturing a bare this that
    // might no longer be valid.
    engine::Ref<ActionButtonManager> self = this;
    button->onClick.AddListener([self, press] {
      if (self) (self.Get()->*press)();
    });
  }
}

void ActionButtonManager::EnableBattleButtons() {
  GameManager* gm = Director();
  if (gm && gm->battleActionButtons) gm->battleActionButtons->SetActive(true);
  if (gm) PlayOut(gm->outOfBattleButtons);
  SetButtonText();
}

void ActionButtonManager::EnableOutOfBattleButtons() {
  GameManager* gm = Director();
  if (gm) PlayOut(gm->battleActionButtons);
  if (gm && gm->outOfBattleButtons) gm->outOfBattleButtons->SetActive(true);
  SetButtonText();
}

// With the flag on, a text keyed "b13" becomes "b12"; with it off, or with no CR8Manager, "b12"
// goes back to "b13". Other keys stay as they are, but every text found is refreshed.
void ActionButtonManager::SetButtonText() {
  const CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>();
  const bool onItsOwn = circuit && circuit->setToRunForever;
  const std::vector<ReplacementText*> labels =
      engine::World::FindObjectsOfType<ReplacementText>(true);
  for (ReplacementText* text : labels)
    if (text->key == kRunningOnItsOwnLabel.str() || text->key == kRunOnItsOwnLabel.str())
      text->key = onItsOwn ? kRunningOnItsOwnLabel.str() : kRunOnItsOwnLabel.str();
  for (ReplacementText* text : labels) text->ReplaceText();
}

void ActionButtonManager::Reorganize() {
  if (GameManager* gm = Director()) gm->ReorganizeButton();
  // Only the CR8 character's circuit is told of the skipped turn, and only after GameManager has
  // handled the press.
  if (PlaysTheCircuit())
    if (CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>())
      circuit->skippedTurnToReorg = true;
}

void ActionButtonManager::Scratch() {
  if (GameManager* gm = Director()) gm->ScratchButton();
}

void ActionButtonManager::Test() {
  if (CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>()) circuit->Test();
}

void ActionButtonManager::RunOnce() {
  CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>();
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  if (!circuit || !gameFlowManager) return;
  // The turn is a routine that runs on GameFlowManager, not on this component, so both objects
  // must exist or the press does nothing.
  gameFlowManager->StartRoutine(circuit->StartTurn(false));
}

// Each press flips the flag, so a second one restores it; the labels in both rows follow at once.
void ActionButtonManager::RunForever() {
  if (CR8Manager* circuit = engine::World::FindObjectOfType<CR8Manager>())
    circuit->setToRunForever = !circuit->setToRunForever;
  SetButtonText();
}

void ActionButtonManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "actionButtonPrefab", actionButtonPrefab);
  engine::Field(v, "combatButtonsParent", combatButtonsParent);
  engine::Field(v, "outOfCombatButtonsParent", outOfCombatButtonsParent);
  // The two managers are marked run-time only because they can be looked up again. The prefab and
  // the rows have no such lookup here, so they must be supplied through their fields.
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
}

}  // namespace game
