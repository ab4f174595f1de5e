/*
 * Supplies only the service name; the provider's types are fixed by its base class arguments.
 */
#include "framework/VibrationProvider.h"

namespace game {

std::string VibrationProvider::ServiceName() const { return "Corvex.VibrationManager"; }

}  // namespace game
