/*
 * Closes the play-time account of a finished run: it books the time, reports it, offers a win as a
 * record and clears the count, in that order.
 */
#include "run/RunEndTime.h"

#include <cstdint>
#include <string>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/RunTypeMenu.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "progression/Character.h"
#include "progression/RunType.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

void BookRunEndTime(int id) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IApp* app = core ? core->Get<IApp>() : nullptr;
  if (!app) {
    engine::Log::Warn("RunEndTime: no app service; the run's play time is not booked");
    return;
  }
  // Comes first, so that both readings of GamingLifeTime below include the time since the last
  // booking.
  app->SaveLifeTime(true);
  const Singleton* settings = Singleton::Instance();
  const RunType* variant = settings ? settings->runType.get() : nullptr;
  if (IAnalysis* analysis = core->Get<IAnalysis>()) {
    const int floor = GameManager::Instance ? GameManager::Instance->floor_ : 0;
    // The null pointer only carries the enumeration's type. A value without a member name gives
    // null, and the character is then reported blank.
    const std::string* name = settings ? EnumInfoOf(static_cast<CharacterName*>(nullptr))
                                             .NameOf(static_cast<int>(settings->character))
                                       : nullptr;
    const std::string character = name ? *name : "";
    const int seconds = static_cast<int>(app->GamingLifeTime());
    if (id != 0)
      analysis->LevelSuccess(floor, character, variant ? variant->ID : 0, seconds, 1, 0);
    else
      analysis->LevelFail(floor, character, variant ? variant->ID : 0, seconds, 1, 0);
  }
  if (id >= 1) {
    const auto menu = static_cast<RunTypeMenu>(variant ? variant->ID : 0);
    app->SetRunTypeRecord(menu, static_cast<int64_t>(app->GamingLifeTime()));
  }
  // Must stay last: the report and the record both read the time that this clears.
  app->ClearLifeTime();
}

}  // namespace game
