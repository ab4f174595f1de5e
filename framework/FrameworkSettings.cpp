/*
 * Keeps the settings in one static object, reset by assignment so references from Current stay
 * valid.
 */
#include "framework/FrameworkSettings.h"

#include "engine/core/EngineScoped.h"

namespace game {

namespace {
FrameworkSettings s_current;
}  // namespace

PD_RESET_WITH_ENGINE(FrameworkSettings) { s_current = FrameworkSettings{}; }

FrameworkSettings& FrameworkSettings::Current() { return s_current; }

}  // namespace game
