// The rows of battle and out-of-battle action buttons that the chosen character offers.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "progression/ActionButtonType.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;

/// One per game scene, on the run director's object. The player object asks it for the buttons
/// of the character it has chosen (CreateButtons); it makes one button from `actionButtonPrefab`
/// per listed kind under the battle row or the out-of-battle row, and the buttons live until the
/// next CreateButtons destroys them. The run director's rows (`GameManager::battleActionButtons`,
/// `GameManager::outOfBattleButtons`) are shown by EnableBattleButtons at the player's turn start
/// and EnableOutOfBattleButtons at the end of a combat and when the character is chosen.
class ActionButtonManager : public engine::Component {
 public:
  using Type = ActionButtonType;

  void Describe(engine::FieldVisitor& v) override;

  /// Destroys every button of both rows, waits for the end of the frame and one physics step
  /// (the destroyed buttons are gone by then), then makes one button per kind, in list order.
  engine::Routine CreateButtons(std::vector<Type> types);
  /// Makes the button (two for RunForever, one in each row) of one kind; a kind outside the
  /// table makes nothing. Nothing either without the template or the row's parent (logged).
  void CreateButton(Type type);
  /// Shows the battle row, plays the out-of-battle row out when it is shown, refreshes labels.
  void EnableBattleButtons();
  /// Plays the battle row out when it is shown, shows the out-of-battle row, refreshes labels.
  void EnableOutOfBattleButtons();
  /// The run-on-its-own labels follow the circuit's switch ("b12" while it is set, "b13"
  /// otherwise); then every key-bound label of the scene shows its key's text again.
  void SetButtonText();

  // Presses.

  /// The run director's reorganise; for the energy character it also marks the turn as given
  /// up for the reorganisation, whether or not one started.
  void Reorganize();
  void Scratch();
  /// A test run of the energy circuit.
  void Test();
  /// The energy turn, as a routine of the combat flow so that the combat's stops end it too.
  void RunOnce();
  /// Flips the circuit's run-on-its-own switch and refreshes the labels.
  void RunForever();

  // Fields, in declaration order.

  std::shared_ptr<engine::Template> actionButtonPrefab;
  engine::Ref<engine::GameObject> combatButtonsParent;
  engine::Ref<engine::GameObject> outOfCombatButtonsParent;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;

 protected:
  void OnFirstFrame() override;

 private:
  GameManager* Director();
  void MakeButton(engine::GameObject* row, Type type, const char* label, const char* hover,
                  void (ActionButtonManager::*press)());
};

}  // namespace game
