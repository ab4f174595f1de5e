#include "framework/Vibration.h"

namespace game {

bool Vibration::s_initialized = false;

void Vibration::Init() { s_initialized = true; }

bool Vibration::initialized() { return s_initialized; }

void Vibration::Cancel() {}

}  // namespace game
