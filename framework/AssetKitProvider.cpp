/*
 * Binds one AssetKit under both its interfaces and starts it through the internal one. Start
 * relies on Register having run on the same core.
 */
#include "framework/AssetKitProvider.h"

#include <memory>
#include <stdexcept>

#include "engine/service/ServiceCore.h"
#include "framework/AssetKit.h"

namespace game {

std::string AssetKitProvider::ServiceName() const { return "Corvex.AssetKit"; }

void AssetKitProvider::Register(engine::ServiceCore& core) {
  core.Bind<IAssetKit, IAssetKitInternal>(std::make_unique<AssetKit>());
}

engine::Task<engine::StepResult> AssetKitProvider::Start(engine::ServiceCore& core) {
  IAssetKitInternal* kit = core.Get<IAssetKitInternal>();
  // Start is no coroutine, so this is thrown by the call itself and not through the task.
  if (!kit) throw std::logic_error(ServiceName() + " is not bound, so it can't start");
  return kit->Start();
}

}  // namespace game
