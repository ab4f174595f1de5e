/*
 * Supplies the default init step, a coroutine that finishes without an error.
 */
#include "engine/service/ServiceProvider.h"

namespace engine {

Task<StepResult> ServiceProvider::Init(ServiceCore&) { co_return std::nullopt; }

}  // namespace engine
