#include "app/SceneScope.h"

#include "app/IApp.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "framework/IAssetKit.h"

namespace game {

SceneScope::SceneScope() {
  // A base constructor may inject: the fields it fills are its own.
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) core->Inject(*this);
}

void SceneScope::Inject(engine::Injector& in) {
  in(_app, "_app");
  in(_assetKit, "_assetKit");
}

}  // namespace game
