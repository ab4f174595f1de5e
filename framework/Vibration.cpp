/*
 * Turns vibration requests into call texts recorded on the current Device, and does nothing when
 * there is none or it is not mobile. Init looks up the API level once and so fixes which form of
 * the vibrate calls is used, effect objects or plain arguments. Before Init the plain form is
 * used.
 */
#include "framework/Vibration.h"

#include <charconv>

#include "engine/core/EngineScoped.h"

namespace game {

namespace {
bool s_initialized = false;
bool s_effects = false;  // the effect class was found: API level 26 or later
Vibration::Device* s_device = nullptr;

bool Mobile() { return s_device && s_device->mobile; }

// Does not check s_device, so callers must have passed Mobile() first.
void Record(const std::string& call) { s_device->calls.push_back(call); }

std::string List(const std::vector<int64_t>& pattern) {
  std::string out = "[";
  for (size_t i = 0; i < pattern.size(); ++i) out += (i ? ", " : "") + std::to_string(pattern[i]);
  return out + "]";
}
}  // namespace

// The device pointer is left alone; only what Init worked out is forgotten.
PD_RESET_WITH_ENGINE(Vibration) {
  s_initialized = false;
  s_effects = false;
}

void Vibration::UseDevice(Device* device) { s_device = device; }

int Vibration::ParseApiLevel(const std::string& osDescription) {
  size_t at = osDescription.find("API-");
  // At least two characters must follow the four of "API-", hence the 6.
  if (at == std::string::npos || at + 6 > osDescription.size()) return 0;
  int level = 0;
  const char* first = osDescription.data() + at + 4;
  auto [end, ec] = std::from_chars(first, first + 2, level);
  // Both characters must be digits that were read: "API-33" gives 33, while "API-9 " stops after
  // one character and gives 0.
  if (ec != std::errc() || end != first + 2) return 0;
  return level;
}

int Vibration::AndroidVersion() {
  if (!Mobile() || !s_device->android) return 0;
  return ParseApiLevel(s_device->osDescription);
}

void Vibration::Init() {
  if (s_initialized) return;
  // Set even without a phone, so a device put in later is not readied by another Init until the
  // flags are reset.
  s_initialized = true;
  if (!Mobile()) return;
  Record("getSystemService(vibrator)");
  Record("getApplicationContext()");
  // AndroidVersion is 0 on a phone that is not Android, which leaves the effects off there.
  s_effects = AndroidVersion() >= 26;
}

bool Vibration::initialized() { return s_initialized; }

void Vibration::Vibrate() {
  if (Mobile()) Record("Handheld.Vibrate()");
}

void Vibration::VibratePop() { Vibrate(int64_t{50}); }

void Vibration::VibratePeek() { Vibrate(int64_t{100}); }

// Android reads the pattern as alternating pauses and pulses, starting with a pause: no wait, 50
// ms on, 50 off, 50 on. The -1 means no repeat.
void Vibration::VibrateNope() { Vibrate(std::vector<int64_t>{0, 50, 50, 50}, -1); }

void Vibration::Vibrate(int64_t milliseconds) {
  if (!Mobile()) return;
  if (s_effects)
    Record("vibrate(createOneShot(" + std::to_string(milliseconds) + ", -1))");
  else
    Record("vibrate(" + std::to_string(milliseconds) + ")");
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
  if (!Mobile()) return;
  const std::string args = List(pattern) + ", " + std::to_string(repeat);
  if (s_effects)
    Record("vibrate(createWaveform(" + args + "))");
  else
    Record("vibrate(" + args + ")");
}

void Vibration::Cancel() {
  if (Mobile()) Record("cancel()");
}

bool Vibration::HasVibrator() {
  if (!Mobile()) return false;
  Record("hasVibrator()");
  return s_device->hasVibrator;
}

}  // namespace game
