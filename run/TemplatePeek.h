// Dormant copies of item templates, so the run director can read a template's item data.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

class Item2;

/// Reading an item template's data (types, rarity, zones, shape) needs the built objects, but a
/// live item would run its start-up, join the grid or the gold. TemplatePeek builds one copy of
/// each template it is asked about under an inactive shelf object, where no hook ever runs, and
/// keeps it for later questions. Owned by the run director; the shelf dies with its scene or
/// with the owner, whichever comes first. Main thread only.
class TemplatePeek {
 public:
  TemplatePeek();
  ~TemplatePeek();
  TemplatePeek(const TemplatePeek&) = delete;
  TemplatePeek& operator=(const TemplatePeek&) = delete;

  /// The template's item component, or null for a null template or one without an Item2.
  const Item2* ItemOf(const std::shared_ptr<engine::Template>& itemTemplate);
  /// The dormant copy's root, or null for a null template.
  engine::GameObject* ObjectOf(const std::shared_ptr<engine::Template>& itemTemplate);

 private:
  engine::Ref<engine::GameObject> shelf_;
  // Keyed by the template itself; the shared pointer keeps the key alive.
  std::map<std::shared_ptr<engine::Template>, engine::Ref<engine::GameObject>> copies_;
};

}  // namespace game
