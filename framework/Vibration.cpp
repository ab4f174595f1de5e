#include "framework/Vibration.h"

#include "engine/core/EngineScoped.h"

namespace game {

namespace {
bool s_initialized = false;
}  // namespace

PD_RESET_WITH_ENGINE(Vibration) { s_initialized = false; }

void Vibration::Init() { s_initialized = true; }

bool Vibration::initialized() { return s_initialized; }

void Vibration::Cancel() {}

}  // namespace game
