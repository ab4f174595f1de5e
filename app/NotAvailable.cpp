/*
 * Turns a name into a warning that WarnOnce keeps from repeating.
 */
#include "app/NotAvailable.h"

#include "engine/core/Log.h"

namespace game {

void LogNotAvailable(const std::string& what) {
  engine::Log::WarnOnce(what + ": not available yet");
}

}  // namespace game
