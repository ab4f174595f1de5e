// Keeping a parent's list of item objects at a wanted count.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Gameobject_Ex {
 public:
  /// With `needCount` at least the number of children: shows every child and adds the missing
  /// ones as shown copies of `item`. Otherwise shows the first `needCount` children and hides the
  /// rest.
  static void MakeItems(engine::Transform* parent, engine::GameObject* item, int needCount);
  static void MakeItems(engine::GameObject* parent, engine::GameObject* item, int needCount);
};

}  // namespace game
