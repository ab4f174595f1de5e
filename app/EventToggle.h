// The bus payload "EventToggle": show or hide the content of the room-event host window.
#pragma once

namespace game {

/// Sent on the channel "default" under its own name when the backpack gives the screen back to
/// an open room event (Show true) or takes it from one (Show false).
struct EventToggle {
  static constexpr const char* kEventName = "EventToggle";
  bool Show = false;
};

}  // namespace game
