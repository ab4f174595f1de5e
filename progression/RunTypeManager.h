// The run-variant manager of the game scene and the query that bends the core game's rules.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "progression/RunType.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

/// One per game scene. It holds the run's variant and the run's own copies of its modifiers
/// (the run save stores both), and answers the static queries that any scene object may ask.
/// The first query in a scene finds the manager by type and registers it; it dies with its
/// scene. Main thread only.
class RunTypeManager : public engine::Component {
 public:
  /// The registered manager of the current scene, found by type when none is registered yet;
  /// null when the scene has none.
  static RunTypeManager* Instance();

  /// The current run's first modifier of that kind; null when there is no manager, no variant
  /// is active or the variant has no such modifier.
  static std::shared_ptr<RunType::RunProperty> CheckForRunProperty(RunType::RunProperty::Type type);
  /// True when the modifier of that kind holds `object` among its placed instances.
  static bool CheckIfAssignedItemIsInProperty(RunType::RunProperty::Type type,
                                              const engine::GameObject* object);

  void Describe(engine::FieldVisitor& v) override;

  /// The variant of the current run.
  std::shared_ptr<RunType> runType;
  /// The current run's copies of the variant's modifiers; every query reads this list.
  /// TODO(run-variant work): filled from `runType` at a new run (AssignRunType) and restored by
  /// the run loader.
  std::vector<std::shared_ptr<RunType::RunProperty>> runProperties;
};

}  // namespace game
