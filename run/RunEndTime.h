// What the end of a run does with its play time: book it, keep the best time of a won run, and
// start the count afresh.
#pragma once

namespace game {

/// Called as the run-end window opens, with the window's `id`: 0 after a death, 1 or 2 after a
/// win. Books the play time since the last booking into the run's time; a won run then offers its
/// whole seconds to the best time of the run variant in the run settings (the standard run
/// without one); the play time is then cleared for the next run. Without the app service it
/// logs and does nothing.
/// TODO(reward-ad windows): moves into the open step of the window class UIADGameEnd, which
/// shows the play time before clearing it.
void BookRunEndTime(int id);

}  // namespace game
