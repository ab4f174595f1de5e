// The engine: owns the world of objects, drives the frame, and hosts the pluggable systems.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

/// A part of the engine that runs at fixed points of the frame (input delivery, animation, layout,
/// rendering). Libraries register a factory once; every Engine creates its own instances.
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep() {}
  virtual void Input() {}    // after fixed steps, before per-frame hooks
  virtual void Animate() {}  // after routines, before late steps (animators, tweens)
  virtual void Layout() {}   // after late steps, before rendering
  virtual void Render() {}
  virtual void EndFrame() {}  // after end-of-frame routines and destruction
};

struct EngineOptions {
  /// Root of the designer data; defaults to PD_CONTENT_DIR or "content".
  std::string contentDir;
  /// A second content root, read where the first has no such file: the placeholder art and
  /// sounds the build generates. Defaults to PD_GENERATED_CONTENT_DIR; empty for none.
  std::string generatedContentDir;
  /// Persistent data folder (saves, logs).
  std::string dataDir;
  /// Renderer back end: "null", "software" or "window". Systems read it.
  std::string backend = "null";
};

/// Exactly one Engine exists at a time; tests make one per test. Destroying it destroys every
/// object still alive (running their disable and destruction hooks, and those of objects the
/// hooks create) and every routine and pending wait.
/// Creating and destroying it both run the resets of the state kept with one Engine
/// (EngineScoped).
///
/// Frame order inside Tick(dt): first-frame hooks of components created before this frame, fixed
/// steps (fixed hooks, fixed-step systems, then routines waiting for a fixed step), input,
/// per-frame hooks, routines (next frame, seconds, conditions), animation, late hooks, layout,
/// rendering, end-of-frame routines, deferred destruction, end-of-frame systems.
///
/// Game code that throws never stops the engine: an exception escaping a component hook or a
/// system phase is logged and the frame goes on with the next component or system.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  void Tick(float dt);
  /// Runs `frames` ticks of `dt` seconds each: the deterministic clock of tests.
  void Step(int frames, float dt = 0.02f);

  const EngineOptions& options() const { return options_; }

  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  /// Registers a system factory for every Engine created later; `order` sorts systems within a
  /// phase.
  static void RegisterSystem(int order, std::function<std::unique_ptr<System>()> factory);

  /// Asks the program's loop to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Asks the program's loop to stop after this frame because the game can't go on: the program
  /// lists `why` and exits with failure, as for a start that fails.
  void QuitWithFailure(std::string why) {
    failure_ = std::move(why);
    quitRequested_ = true;
  }
  /// Why the game can't go on; empty unless QuitWithFailure was called.
  const std::string& failure() const { return failure_; }

 private:
  EngineOptions options_;
  std::vector<std::unique_ptr<System>> systems_;
  bool quitRequested_ = false;
  std::string failure_;
  bool ticking_ = false;
};

}  // namespace engine
