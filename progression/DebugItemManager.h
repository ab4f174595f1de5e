// The scene's catalogue of every item and enemy template, read by the collection atlas.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class Template;
}  // namespace engine

namespace game {

/// A component of the run director's object, filled by the scene file with every item and every
/// enemy template, sorted by name. The collection atlas lists and looks up both lists. It lives
/// with its scene.
class DebugItemManager : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// An editor switch: set, the lists are to be reloaded from the resource folders "Items" and
  /// "Enemies". The content kit can't list a folder, so the next frame clears the switch, logs
  /// that the reload is not available and keeps the lists as the scene set them.
  bool getItems = false;
  std::vector<std::shared_ptr<engine::Template>> items;
  std::vector<std::shared_ptr<engine::Template>> enemies;

 protected:
  void OnFrame() override;
};

}  // namespace game
