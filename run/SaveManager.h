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

/// One per game scene. It writes the run to the slot file "kvbRun" + slot + ".sav" and restores
/// it, and holds the shared objects every item takes at its first frame. While a save or a load
/// runs, item presses are blocked. It dies with the scene.
class SaveManager : public engine::Component {
 public:
  /// The save routine: resets the value changers for saving, then writes the persisted fields of
  /// the run's objects, and the player's maximum health and health under "maxHealth" and
  /// "health".
  engine::Routine Save(DungeonEvent* dungeonEvent, std::string text);
  /// Restores the saved objects of a slot; missing health keys read 40, the loaded health is set
  /// with Status::SetHealth, and every loaded item runs its start-up again.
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
