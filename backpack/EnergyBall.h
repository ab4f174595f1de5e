// One energy charge of the energy circuit: it travels across the backpack a cell at a time,
// paying for and using the items it passes, and lets the emitters it enters act on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
class Transform;
class WorldLabel;
}  // namespace engine

namespace game {

class CR8Manager;
class EnergyEmitter;
class GameFlowManager;
class GameManager;
class Player;

/// A scene object made from a charge template by an emitter (or a special item), under the
/// items' parent. It travels along its own up direction. The turn driver (CR8Manager) runs the
/// charges' routes one at a time on the combat flow's object; a charge dies by dissipating
/// (DestroyEnergy: a puff, then the object goes after 0.5 s) or at once when the driver removes
/// every charge. Charges are never stored with the run.
class EnergyBall : public engine::Component {
 public:
  /// One emitter whose item the charge has used under a per-charge limit.
  struct EnergyEmitterUsed {
    engine::Ref<EnergyEmitter> energyEmitter;
    int32_t timesUsed = 0;
  };

  EnergyBall();
  ~EnergyBall() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The route to its end: one cell per step, paying and using the items there, until the
  /// charge dies. `test`: the items only play their use animation. Ends at once when the charge
  /// is gone; the designer values of a distance-scaled item are back when it ends or is stopped.
  engine::Routine MoveEnergyBall(bool test);
  /// Numbers the charge within the energy turn and finds its partners; once.
  void MakeAssociations();
  /// Shows the energy as a floating number when it is above 0.
  void DisplayEnergy();
  /// Starts the dissipation, once.
  void DestroyEnergy();
  /// How often the charge used that emitter's item, -1 when never.
  int32_t CheckForEnergyEmitter(const EnergyEmitter* energyEmitter) const;
  void AddEnergyEmitter(EnergyEmitter* energyEmitter);
  /// The travel direction in world space.
  engine::Vec2 Up() const;

  // Fields, in declaration order.

  /// Cells per second before the animation speed option; also scales the glow.
  float speed = 5;
  engine::Ref<engine::GameObject> particleEffect;
  engine::Ref<engine::GameObject> particleEffectParent;
  std::shared_ptr<engine::Template> particleEffectPuffPrefab;
  engine::Ref<engine::WorldLabel> text;
  bool isSpinning = true;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<CR8Manager> cR8Manager;
  int32_t energyValue = 3;
  std::shared_ptr<engine::Template> textPrefab;
  bool isDestroying = false;
  std::vector<Item2Types::ItemType> filteredItemTypes;
  bool madeAssociations = false;
  int32_t spacesTraveled = 0;
  float timer = 0;
  engine::Ref<Player> player;
  float maxTime = 30;
  std::vector<EnergyEmitterUsed> energyEmittersUsed;
  int32_t energyBallNum = 0;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
