// The turn driver of the energy character's circuit: the energy turn, the test run and the
// charges it runs one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;

/// One per game scene, on the run director's object; it dies with the scene. Its routines are
/// started on the combat flow's object, which stops them at combat start, at the end of the
/// player's turn and at combat end; each looks its driver up again after every wait. Neither the
/// driver nor its charges are stored with the run.
class CR8Manager : public engine::Component {
 public:
  CR8Manager();
  ~CR8Manager() override;
  void Describe(engine::FieldVisitor& v) override;

  /// At the energy character's combat start: no charge left, every emitter's combat start.
  void StartCombat();
  /// At the energy character's player-turn start: the turn may be run again.
  void SetupTurn();
  /// At the enemy turn's start: the turn is spent and every charge goes.
  void EndTurn();
  /// The energy turn (test false): every emitter that runs on the core's use emits and its
  /// charges run, then the player's turn ends. A test run (test true) moves the charges the
  /// same way out of battle, only playing the items' use animations, and leaves the backpack
  /// open. Refused while charges run, and outside the player's turn unless testing.
  engine::Routine StartTurn(bool test);
  /// Runs every charge of the scene to its end, the one numbered last first, until none is left
  /// (or, in a test run, until a stop is asked for).
  engine::Routine RunCharges(bool test);
  /// A test run out of battle, while the map token stands still and nothing runs.
  void Test();
  /// Every charge object goes at once; nothing runs any more.
  void RemoveAllEnergies();
  /// Offers `num` random component items in a row below the backpack; returns them.
  std::vector<engine::GameObject*> SpawnComponenets(int num);
  /// One component item of a rolled rarity, made at the origin; null when there is none.
  engine::GameObject* SpawnRandomComponenet();

  // Fields, in declaration order.

  /// The component item templates offered after a level-up.
  std::vector<std::shared_ptr<engine::Template>> componenets;
  /// Charges are running.
  bool isRunning = false;
  /// The current run is a test run.
  bool isTesting = false;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<GameManager> gameManager;
  /// The player's switch for running the energy turn on its own each player turn.
  bool setToRunForever = false;
  /// The player bought a reorganisation from the battle buttons instead of the energy turn; the
  /// run director ends the turn when that reorganisation finishes.
  bool skippedTurnToReorg = false;
  /// The number the next charge takes; 0 at the start of every energy turn.
  int32_t energyBallNum = 0;
  /// A stop request for the running charges.
  bool exit = false;
  /// The energy turn of this player turn has been run.
  bool turnSpent = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void FindManagers();
};

}  // namespace game
