/*
 * Holds the clocks and settings in one static state, built on first use, that the getters read and
 * the setters change.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::S() {
  static State s;
  return s;
}

// The fixed delta is not multiplied by timeScale here.
float Time::deltaTime() { return S().inFixed ? S().fixedDelta : S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return S().fixedDelta; }
// Zero or negative steps are ignored and the previous one stays.
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) S().fixedDelta = seconds;
}
int Time::targetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
uint64_t Time::frameCount() { return S().frame; }
bool Time::inFixedStep() { return S().inFixed; }

}  // namespace engine
