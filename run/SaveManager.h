// The run save: saving the run to its numbered slot and loading it back.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimatorController;
class FieldVisitor;
}  // namespace engine

namespace game {

class DungeonEvent;

/// One per game scene. It is to write the run to the slot file "kvbRun" + slot + ".sav" and
/// restore it; today it holds the shared objects every item takes at its first frame, and saving
/// and loading are not available yet. While a save or a load runs, item presses are blocked. It
/// dies with the scene.
class SaveManager : public engine::Component {
 public:
  /// The save routine. Not available yet: it logs so and ends by throwing std::runtime_error
  /// before touching anything, so a routine awaiting it fails at its co_await and a started one
  /// is stopped and logged by the engine. Nothing is written and the live run is unchanged.
  /// TODO(run save work): reset the value changers for saving, then write the persisted fields of
  /// the run's objects and the player's maximum health and health ("maxHealth", "health").
  engine::Routine Save(DungeonEvent* dungeonEvent, std::string text);
  /// The load routine. Not available yet: it logs so and ends by throwing std::runtime_error, as
  /// Save does; the scene is left as it is.
  /// TODO(run save work): restore the saved objects of the slot; missing health keys read 40, the
  /// loaded health is set with Status::SetHealth, and every loaded item runs its start-up again.
  engine::Routine Load(int saveNumber);

  void Describe(engine::FieldVisitor& v) override;

  /// A save or load runs.
  bool isSavingOrLoading = false;
  /// The animation controller every item is given.
  std::shared_ptr<engine::AnimatorController> itemController;
  /// The object an item's preview copy ("MousePreview") is made from.
  engine::Ref<engine::Transform> mousePreviewToCopy;
  /// The particle objects that curse and relic items take.
  engine::Ref<engine::Transform> curseParticles;
  engine::Ref<engine::Transform> relicParticles;
};

}  // namespace game
