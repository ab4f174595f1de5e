#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void InstallWorld(World* w);

namespace {
Engine* gEngine = nullptr;
World* gOwnedWorld = nullptr;

struct Factory {
  int order;
  std::function<std::unique_ptr<System>()> make;
};
std::vector<Factory>& Factories() {
  static std::vector<Factory> f;
  return f;
}

// At most this many fixed steps run in one frame, so a long stall can't snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

void Engine::RegisterSystem(int order, std::function<std::unique_ptr<System>()> factory) {
  auto& f = Factories();
  f.push_back({order, std::move(factory)});
  std::stable_sort(f.begin(), f.end(),
                   [](const Factory& a, const Factory& b) { return a.order < b.order; });
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (gEngine) throw std::logic_error("only one Engine may exist at a time");
  if (options_.contentDir.empty()) {
    const char* env = std::getenv("PD_CONTENT_DIR");
    options_.contentDir = env && *env ? env : "content";
  }
  if (options_.generatedContentDir.empty()) {
    const char* env = std::getenv("PD_GENERATED_CONTENT_DIR");
    if (env && *env) options_.generatedContentDir = env;
  }
  gEngine = this;
  gOwnedWorld = new World();
  InstallWorld(gOwnedWorld);
  Time::S() = Time::State{};
  SceneManager::Reset();
  EngineScoped::ResetAll();
  for (auto& f : Factories()) systems_.push_back(f.make());
}

Engine::~Engine() {
  gOwnedWorld->DestroyAll();
  Scheduler::Shutdown();
  while (!systems_.empty()) systems_.pop_back();
  gOwnedWorld->DestroyAll();  // systems may have made objects while shutting down
  Scheduler::Shutdown();
  delete gOwnedWorld;
  gOwnedWorld = nullptr;
  InstallWorld(nullptr);
  gEngine = nullptr;
  EngineScoped::ResetAll();
}

Engine& Engine::Get() {
  if (!gEngine) throw std::logic_error("no Engine is running");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

namespace {
// Runs one phase of every system. Systems call into game code (pointer handlers, tween and
// animation callbacks); what escapes is logged so that the frame, and the next one, go on.
void RunSystems(const std::vector<std::unique_ptr<System>>& systems, void (System::*phase)(),
                const char* phaseName) {
  for (auto& s : systems) {
    System& system = *s;
    try {
      (system.*phase)();
    } catch (...) {
      Log::Error(std::string("The ") + phaseName + " phase of system " + typeid(system).name() +
                 " threw: " + Log::Describe(std::current_exception()));
    }
  }
}

// Clears the engine's in-a-frame flag however the frame is left.
class FrameGuard {
 public:
  explicit FrameGuard(bool& ticking) : ticking_(ticking) { ticking_ = true; }
  ~FrameGuard() { ticking_ = false; }
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  bool& ticking_;
};
}  // namespace

void Engine::Tick(float dt) {
  if (ticking_) throw std::logic_error("Engine::Tick called from inside a frame");
  FrameGuard guard(ticking_);
  World& w = *gOwnedWorld;
  Time::State& t = Time::S();
  if (dt < 0) dt = 0;
  ++t.frame;
  t.unscaledDelta = dt;
  t.delta = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.delta;
  t.fixedAccumulator += t.delta;

  // Runs `hook` on every component that existed when the pass began and is still eligible.
  auto forEachComponent = [&w](auto&& eligible, void (Component::*hook)(), const char* hookName) {
    const auto& list = w.Components();
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (eligible(c)) c->RunHook(hook, hookName);
    }
  };

  // First-frame hooks of components created before this frame, so that their first fixed step
  // comes in this frame. The flag is set before the hook runs: a hook that throws or reenters
  // never gets a second first frame.
  uint64_t frame = t.frame;
  auto startsNow = [frame](Component* c) {
    if (c->started_ || !c->created_ || c->createdFrame_ >= frame || !c->isActiveAndEnabled())
      return false;
    c->started_ = true;
    return true;
  };
  forEachComponent(startsNow, &Component::OnFirstFrame, "OnFirstFrame");
  auto startedAndActive = [](Component* c) { return c->StartedAndActive(); };

  // Fixed steps. A tiny tolerance keeps dt == fixed delta at exactly one step per frame.
  int steps = 0;
  while (t.fixedAccumulator + 1e-7 >= t.fixedDelta && steps < kMaxFixedStepsPerFrame) {
    t.fixedAccumulator -= t.fixedDelta;
    ++steps;
    t.inFixed = true;
    forEachComponent(startedAndActive, &Component::OnFixedStep, "OnFixedStep");
    RunSystems(systems_, &System::FixedStep, "fixed step");
    Scheduler::RunFixedStep();
    t.inFixed = false;
  }
  if (steps == kMaxFixedStepsPerFrame && t.fixedAccumulator > t.fixedDelta) t.fixedAccumulator = 0;
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  RunSystems(systems_, &System::Input, "input");
  forEachComponent(startedAndActive, &Component::OnFrame, "OnFrame");
  Scheduler::RunFrame();
  RunSystems(systems_, &System::Animate, "animation");
  forEachComponent(startedAndActive, &Component::OnLateFrame, "OnLateFrame");
  RunSystems(systems_, &System::Layout, "layout");
  RunSystems(systems_, &System::Render, "render");
  Scheduler::RunEndOfFrame();
  w.RunTimedDestroys();
  w.FreeMarked();
  RunSystems(systems_, &System::EndFrame, "end-of-frame");
}

void Engine::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Tick(dt);
}

}  // namespace engine
