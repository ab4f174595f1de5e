// The guide service: the guide overlays that spotlight parts of the screen.
#pragma once

namespace game {

/// Reached through the service core.
/// TODO(guides): the guide steps and the overlay window arrive with the guide service's work.
class IGuide {
 public:
  virtual ~IGuide() = default;
};

}  // namespace game
