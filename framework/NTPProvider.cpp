/*
 * Supplies the name under which the time service is registered.
 */
#include "framework/NTPProvider.h"

namespace game {

std::string NTPProvider::ServiceName() const { return "Corvex.NTPManager"; }

}  // namespace game
