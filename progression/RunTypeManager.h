// The run-variant manager of the game scene and the query that bends the core game's rules.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "progression/RunType.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Label;
}  // namespace engine

namespace game {

/// One per game scene. It holds the run's variant and the run's own copies of its modifiers
/// (the run save stores both), creates the objects some modifiers ask for at a new run, and
/// answers the static queries that any scene object may ask. The first query in a scene finds
/// the manager by type and registers it; it dies with its scene. Main thread only.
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
  /// True when any of the run's modifiers has one of the kinds; false without a manager.
  static bool CheckIfRunPropertiesExist(const std::vector<RunType::RunProperty::Type>& types);

  /// Takes the variant the run settings carry, then AssignRunType.
  void AssignRunTypeFromSingleton();
  /// Makes the run's own copies of the variant's modifiers (the standard variant when none is
  /// set), logs the variant's name and shows it in the run-variant label.
  void AssignRunType();
  /// The start of a new run, after AssignRunType: the objects the modifiers ask for, a fresh
  /// player (revives, health) with the variant's health changes, and cleared run statistics.
  /// A loaded run never comes here: it keeps its saved statistics.
  void StartNewRun();
  /// Every template of every modifier of the kind, beside the spawn point under the figure's
  /// parent.
  void CreateNPC(RunType::RunProperty::Type type);
  /// Every template of every modifier of the kind, at the origin with the outline material,
  /// remembered in the modifier's placed instances.
  void CreateRequired(RunType::RunProperty::Type type);
  /// Every template of every startWith modifier, at the origin; not remembered.
  void CreateStarterItems();
  /// Back to the standard variant, here and in the run settings.
  void ResetRunType();
  /// Shows the variant's name (its text key's text, empty when the key is unknown) in the label
  /// tagged "RunTypeText"; nothing when the scene has no such label.
  void SetRunText();

  void Describe(engine::FieldVisitor& v) override;

  /// The variant of the current run.
  std::shared_ptr<RunType> runType;
  /// The plain variant, used whenever none was chosen.
  std::shared_ptr<RunType> standardRunType;
  /// The current run's copies of the variant's modifiers; every query reads this list.
  std::vector<std::shared_ptr<RunType::RunProperty>> runProperties;
  /// The run-variant label's object and text, found on first use.
  engine::Ref<engine::GameObject> text;
  engine::Ref<engine::Label> text2;
};

}  // namespace game
