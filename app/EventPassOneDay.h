// The bus payload "EventPassOneDay": a new day has begun.
#pragma once

namespace game {

/// The quest service's day check found a new day since its last refresh. Sent on the channel
/// "default" under its own name; made new for each send.
struct EventPassOneDay {
  static constexpr const char* kEventName = "EventPassOneDay";
};

}  // namespace game
