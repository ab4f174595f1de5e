// A camera that follows an object with a dead zone and keeps its view inside a tile map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Tilemap;
}  // namespace engine

namespace game {

/// The dead zone is a box of `flexibleSize` at its own position + `boxPosition` (the target's
/// offset at the first frame). Each frame, once the target leaves the box the object moves just
/// enough for the target to sit on the box's edge; with `myMap` the view (of `gameCamera`) is then
/// kept inside the painted cells (or centred on them where the map is smaller than the view), and
/// the object is placed at z = -10.
class FollowObjectCamera final : public engine::Component {
 public:
  engine::Ref<engine::Camera> gameCamera;
  engine::Vec3 flexibleSize{1, 1, 1};  // whole numbers
  engine::Ref<engine::GameObject> followObject;
  engine::Ref<engine::Tilemap> myMap;
  bool followInEditMode = false;
  engine::Vec3 boxPosition;

  void RunCamera();
  /// `point` turned about `pivot` by the Euler angles in degrees (z, then x, then y).
  static engine::Vec3 RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                             engine::Vec3 angles);

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
