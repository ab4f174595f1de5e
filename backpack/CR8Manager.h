// The turn driver of the energy character's circuit: the flags other parts read.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// One per game scene, on the run director's object; it dies with the scene.
///
/// Today it holds the driver's flags only, set by whoever runs the energy turn: the run
/// director refuses a bought reorganisation while charges run or the energy turn is spent, and
/// ends the player's turn after a reorganisation that was bought instead of the energy turn.
/// TODO(energy circuit): the charges' turn itself (StartCombat, SetupTurn, StartTurn, EndTurn).
class CR8Manager : public engine::Component {
 public:
  CR8Manager();
  ~CR8Manager() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Charges are running.
  bool isRunning = false;
  /// The player's switch for running the energy turn on its own each player turn.
  bool setToRunForever = false;
  /// The player bought a reorganisation from the battle buttons instead of the energy turn; the
  /// run director ends the turn when that reorganisation finishes.
  bool skippedTurnToReorg = false;
  /// A stop request for the running charges.
  bool exit = false;
  /// The energy turn of this player turn has been run.
  bool turnSpent = false;
};

}  // namespace game
