// A townsperson of the overworld: walks from the building that made it to a building's door.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class Overworld_FollowPath;

/// Made by an Overworld_Building. At its first frame it picks a building of the scene (never the
/// last one listed, unless it is the only one) and plans a walk to its door; from then on, once
/// its walker has no point left it destroys its object. A walk that could not be planned leaves
/// the walker empty, so such a townsperson goes at its first frame step.
class Overworld_NPC : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Its own walker; found on its object when not set.
  engine::Ref<Overworld_FollowPath> followPath;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
