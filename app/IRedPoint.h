// The notification-dot service: the tree of dots over menu buttons.
#pragma once

namespace game {

/// Reached through the service core.
/// TODO(notification dots): the dot tree and its listeners arrive with the service's own work.
class IRedPoint {
 public:
  virtual ~IRedPoint() = default;
};

}  // namespace game
