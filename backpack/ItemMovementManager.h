// The backpack's gravity pass and the puzzle run variant's connection check.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "progression/RunType.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class GameFlowManager;
class GameManager;
class Item2;

/// One per game scene, beside the backpack. Every change of the grid's contents asks it for a
/// gravity pass: heavy items sink and buoyant ones rise, pass after pass until a pass moves
/// nothing. In the puzzle run variant it also checks that every item of the backpack is joined
/// to one of the variant's anchors by a chain of neighbours that share a type or a rarity, and
/// outlines the others in red (the anchors in blue). Drags read `isRunning`: a pick-up is
/// ignored and a drop refused while a pass moves items.
class ItemMovementManager : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// A gravity pass is running.
  bool isRunning = false;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<GameManager> gameManager;
  /// Nothing sets it: the puzzle checks run without waiting.
  bool isCheckingForPuzzle = false;

  /// Starts the gravity pass unless one runs; the running one repeats until nothing moves, so
  /// the request is covered.
  void CheckForMovementPublic();
  /// The gravity pass: one end-of-frame wait and one physics step per pass, and one physics step
  /// after each item that moved. Items destroyed meanwhile are skipped.
  engine::Routine CheckForMovement();
  /// Paints the materials: unconnected items get the red outline, connected ones the standard
  /// material unless they show another outline colour (an anchor's blue).
  void CheckAllForValidPlacementPublic(const RunType::RunProperty& property);
  /// Whether every item in play is connected to an anchor.
  bool CheckAllForValidPlacementBool(const RunType::RunProperty& property);
  /// Appends to `validItems` each neighbour of `item` not listed yet that may join through it.
  void FindAdjacentItems(Item2& item, std::vector<engine::Ref<Item2>>& validItems);
  /// A neighbour joins through an item that shares one of its types or its rarity.
  static bool CheckForValidPlacement(const Item2& neighbour, const Item2& item);
  /// After a load: standard material where none is set, the blue anchor outline, then the
  /// painting check, in the puzzle variant.
  void SetAllMaterials();
  /// Does nothing.
  void CheckAllForValidPlacementTote() {}

  /// The manager of the scene, if any.
  static ItemMovementManager* Find();

 protected:
  void OnFirstFrame() override;

 private:
  // The anchors in the grid and everything reached from them, breadth first.
  std::vector<engine::Ref<Item2>> ConnectedSet(const RunType::RunProperty& property);
};

}  // namespace game
