// A building of the overworld town that sends out a walking townsperson every few seconds.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

/// Counts `timeToSpawn` down by the frame time; at 0 or below it creates `npc` 3 units below the
/// building (no rotation, no parent) and waits a whole 5 or 6 seconds for the next. A designer
/// value of 0 sends the first townsperson at once. Townsfolk walk to a building's door and vanish
/// there. A scene component; lives with the overworld scene.
class Overworld_Building : public engine::Component {
 public:
  /// Where the building's townsfolk appear and where those walking to it end: 3 units below it.
  engine::Vec2 Door() const;

  void Describe(engine::FieldVisitor& v) override;

  /// The walking townsperson (an Overworld_FollowPath and an Overworld_NPC).
  std::shared_ptr<engine::Template> npc;
  /// Seconds until the next townsperson.
  float timeToSpawn = 0;

 protected:
  void OnFrame() override;
};

}  // namespace game
