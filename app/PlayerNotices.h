// What the player is told once, on the first screen that can show it, about the game's own files.
#pragma once

#include <string>
#include <vector>

namespace game {

/// Text keys of notices raised before any screen is up (a damaged file moved aside while the app
/// starts): AppController adds them, the title screen takes them all and shows them in one
/// pop-up. Each notice is taken once. Main thread only.
class PlayerNotices {
 public:
  /// Queues a notice; one already waiting is not queued twice.
  static void Add(const std::string& textKey);
  /// Every waiting notice, in the order added; the queue is empty afterwards.
  static std::vector<std::string> Take();
};

}  // namespace game
