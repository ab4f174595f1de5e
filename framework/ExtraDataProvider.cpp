/*
 * Supplies the fixed name string that the provider reports for its service.
 */
#include "framework/ExtraDataProvider.h"

namespace game {

std::string ExtraDataProvider::ServiceName() const { return "Corvex.ExtraDataManager"; }

}  // namespace game
