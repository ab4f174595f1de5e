// The bus payload "EventRedPoint": the quest tasks changed.
#pragma once

namespace game {

/// The state of the quest service's tasks changed. Sent on the channel "default" under its own
/// name; made new for each send.
struct EventRedPoint {
  static constexpr const char* kEventName = "EventRedPoint";
};

}  // namespace game
