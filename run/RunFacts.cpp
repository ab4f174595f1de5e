/*
 * Takes a snapshot of the current run in which each missing source leaves its field at the
 * default.
 */
#include "run/RunFacts.h"

#include "app/IApp.h"
#include "progression/Character.h"
#include "progression/RunType.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

RunFacts RunFacts::Now(IApp* app) {
  RunFacts facts;
  if (const GameManager* gm = GameManager::Instance.Get()) facts.floor = gm->floor_;
  if (const Singleton* settings = Singleton::Instance()) {
    // A character value that names no member leaves the name blank; the play time below is cut to
    // whole seconds, so 59.9 becomes 59.
    if (const std::string* name = EnumInfoOf(static_cast<CharacterName*>(nullptr))
                                      .NameOf(static_cast<int>(settings->character)))
      facts.character = *name;
    if (settings->runType) facts.runType = settings->runType->ID;
  }
  if (app) facts.seconds = static_cast<int>(app->GamingLifeTime());
  return facts;
}

}  // namespace game
