/*
 * Supplies the fixed service name of the window manager.
 */
#include "framework/UIProvider.h"

namespace game {

std::string UIProvider::ServiceName() const { return "Corvex.UIManager"; }

}  // namespace game
