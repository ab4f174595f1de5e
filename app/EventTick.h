// The bus payload "EventTick": the ad-ticket count.
#pragma once

#include <cstdint>

namespace game {

/// The new ad-ticket count. Sent on the channel "default" under its own name; made new for each
/// send.
struct EventTick {
  static constexpr const char* kEventName = "EventTick";
  int32_t _tick = 0;
};

}  // namespace game
