/*
 * Gives the ad service's registration its fixed service name.
 */
#include "app/ADProvider.h"

namespace game {

std::string ADProvider::ServiceName() const { return "Corvex.ADManager"; }

}  // namespace game
