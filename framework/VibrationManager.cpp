/*
 * Forwards each vibration to the static Vibration bridge only while m_mute is true, which here
 * means allowed. Start must run before the vibrations, since it readies the bridge.
 */
#include "framework/VibrationManager.h"

#include "framework/Vibration.h"

namespace game {

void VibrationManager::Vibrate() {
  if (m_mute) Vibration::Vibrate();
}

void VibrationManager::VibratePop() {
  if (m_mute) Vibration::VibratePop();
}

void VibrationManager::VibratePeek() {
  if (m_mute) Vibration::VibratePeek();
}

void VibrationManager::VibrateNope() {
  if (m_mute) Vibration::VibrateNope();
}

void VibrationManager::Vibrate(int64_t milliseconds) {
  if (m_mute) Vibration::Vibrate(milliseconds);
}

void VibrationManager::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
  if (m_mute) Vibration::Vibrate(pattern, repeat);
}

bool VibrationManager::HasVibrator() { return Vibration::HasVibrator(); }

// Not gated by the switch, so a vibration already running can be stopped after vibration is
// switched off.
void VibrationManager::Cancel() { Vibration::Cancel(); }

engine::Task<engine::StepResult> VibrationManager::Start() {
  Vibration::Init();
  co_return std::nullopt;
}

void VibrationManager::Quit() { Cancel(); }

}  // namespace game
