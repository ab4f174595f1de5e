// The app state service: currencies, procedures and shared templates of the publisher layer.
#pragma once

#include <memory>

namespace engine {
class Template;
}

namespace game {

/// What the core game asks of the app service, reached through the service core.
class IApp {
 public:
  virtual ~IApp() = default;
  /// The template of the reward box that a dying enemy may drop.
  virtual std::shared_ptr<engine::Template> EnemyBoxPrefab() = 0;
};

}  // namespace game
