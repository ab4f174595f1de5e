// The bus payload "EventPrize": the prize-token count.
#pragma once

#include <cstdint>

namespace game {

/// The new prize-token count. Sent on the channel "default" under its own name; made new for each
/// send.
struct EventPrize {
  static constexpr const char* kEventName = "EventPrize";
  int32_t _prize = 0;
};

}  // namespace game
