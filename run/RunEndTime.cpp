#include "run/RunEndTime.h"

#include <cstdint>

#include "app/IApp.h"
#include "app/RunTypeMenu.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "progression/RunType.h"
#include "run/Singleton.h"

namespace game {

void BookRunEndTime(int id) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IApp* app = core ? core->Get<IApp>() : nullptr;
  if (!app) {
    engine::Log::Warn("RunEndTime: no app service; the run's play time is not booked");
    return;
  }
  app->SaveLifeTime(true);
  if (id >= 1) {
    const Singleton* settings = Singleton::Instance();
    const RunType* variant = settings ? settings->runType.get() : nullptr;
    const auto menu = static_cast<RunTypeMenu>(variant ? variant->ID : 0);
    app->SetRunTypeRecord(menu, static_cast<int64_t>(app->GamingLifeTime()));
  }
  app->ClearLifeTime();
}

}  // namespace game
