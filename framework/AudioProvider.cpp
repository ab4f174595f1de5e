#include "framework/AudioProvider.h"

namespace game {

std::string AudioProvider::ServiceName() const { return "Corvex.AudioManager"; }

}  // namespace game
