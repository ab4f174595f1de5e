/*
 * Stores the platform settings and logs that it did so.
 */
#include "sdk/ZellThirdAdjust.h"

#include "engine/core/Log.h"

namespace game {

void ZellThirdAdjust::Init(const PlatformInfo& pinfo) {
  pinfo_ = pinfo;
  engine::Log::Info("ZellThirdAdjust Init");
}

}  // namespace game
