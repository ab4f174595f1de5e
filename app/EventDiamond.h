// The bus payload "EventDiamond": the diamond balance to show.
#pragma once

#include <cstdint>

namespace game {

/// The diamond balance less the amount set aside by IApp::SetTempDiamond. Sent on the channel
/// "default" under its own name; made new for each send.
struct EventDiamond {
  static constexpr const char* kEventName = "EventDiamond";
  int32_t _diamond = 0;
};

}  // namespace game
