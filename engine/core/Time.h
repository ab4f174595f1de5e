// Game time: frame delta, scaled and unscaled clocks, time scale, fixed step and frame rate.
#pragma once

#include <cstdint>

namespace engine {

/// Read-only clocks advanced by Engine::Tick, plus the settings game code may change.
class Time {
 public:
  /// Scaled seconds of this frame; inside a fixed step it reads the fixed delta.
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Scaled seconds since the engine started (at the start of this frame).
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Frames completed since the engine started; the first frame is frame 1 while it runs.
  static uint64_t frameCount();
  static bool inFixedStep();

 private:
  friend class Engine;
  struct State {
    float delta = 0, unscaledDelta = 0, timeScale = 1, fixedDelta = 0.02f;
    double time = 0, unscaledTime = 0, fixedAccumulator = 0;
    int targetFrameRate = -1;
    uint64_t frame = 0;
    bool inFixed = false;
  };
  static State& S();
};

}  // namespace engine
