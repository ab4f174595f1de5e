// The one log line of a game service that is not built yet.
#pragma once

#include <string>

namespace game {

/// Logs "WHAT: not available yet" as a warning in game.log, where a service that is not built yet
/// would act, so that the log shows what the game skipped: once in a launch for each WHAT.
void LogNotAvailable(const std::string& what);

}  // namespace game
