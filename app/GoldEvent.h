// The bus payload "GoldEvent": a currency gained or spent.
#pragma once

#include <cstdint>

namespace game {

/// An amount of one currency gained (negative when spent); the toast window plays the fly-in for
/// positive amounts. Sent on the channel "default" under its own name; made new for each send.
struct GoldEvent {
  static constexpr const char* kEventName = "GoldEvent";
  /// The amount gained, negative when spent.
  int32_t Factor = 0;
  /// The currency: 0 diamonds, 1 ad tickets, 2 prize tokens.
  int32_t Type = 0;
};

}  // namespace game
