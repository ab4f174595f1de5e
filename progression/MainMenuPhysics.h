// Drops spinning item props on the title from time to time.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
class Template;
}  // namespace engine

namespace game {

/// A title decoration placed in the scene. Each frame while `started`, `time` grows by the frame
/// time; once it exceeds `timeToSpawn` it starts again at 0 and one prop is made from
/// `physicsPrefab` as a child of this object: at this object's world position plus a random whole
/// 0 to 23 units to the right, turned by a random whole 0 to 359 degrees, showing a random
/// picture of `sprites`, its box collider sized to 0.7 × the picture and its rigid body spinning
/// at a random -200 to 200 degrees a second (four draws of DecorationRandom, in this order).
/// The props look after themselves (MenuPhysicsObjects).
class MainMenuPhysics : public engine::Component {
 public:
  std::shared_ptr<engine::Template> physicsPrefab;
  float timeToSpawn = 1;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  bool started = false;
  float time = 0;

  /// Makes one prop as described above; null (logged) without a template.
  engine::GameObject* Spawn();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFrame() override;
};

}  // namespace game
