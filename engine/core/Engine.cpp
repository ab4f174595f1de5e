#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/EngineScoped.h"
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
// Runs `hook` on every component that existed when the pass began and is still eligible.
template <class Pred, class Hook>
void ForEachComponent(World& w, Pred&& eligible, Hook&& hook) {
  const auto& list = w.Components();
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (eligible(c)) hook(c);
  }
}
}  // namespace

void Engine::Tick(float dt) {
  if (ticking_) throw std::logic_error("Engine::Tick called from inside a frame");
  ticking_ = true;
  World& w = *gOwnedWorld;
  Time::State& t = Time::S();
  if (dt < 0) dt = 0;
  ++t.frame;
  t.unscaledDelta = dt;
  t.delta = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.delta;
  t.fixedAccumulator += t.delta;

  // Fixed steps. A tiny tolerance keeps dt == fixed delta at exactly one step per frame.
  int steps = 0;
  while (t.fixedAccumulator + 1e-7 >= t.fixedDelta && steps < kMaxFixedStepsPerFrame) {
    t.fixedAccumulator -= t.fixedDelta;
    ++steps;
    t.inFixed = true;
    ForEachComponent(
        w, [](Component* c) { return c->StartedAndActive(); },
        [](Component* c) { c->OnFixedStep(); });
    for (auto& s : systems_) s->FixedStep();
    Scheduler::RunFixedStep();
    t.inFixed = false;
  }
  if (steps == kMaxFixedStepsPerFrame && t.fixedAccumulator > t.fixedDelta) t.fixedAccumulator = 0;
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  for (auto& s : systems_) s->Input();

  uint64_t frame = t.frame;
  ForEachComponent(
      w,
      [frame](Component* c) {
        return !c->started_ && c->created_ && c->createdFrame_ < frame && c->isActiveAndEnabled();
      },
      [](Component* c) {
        if (c->started_ || !c->isActiveAndEnabled()) return;
        c->started_ = true;
        c->OnFirstFrame();
      });
  ForEachComponent(
      w, [](Component* c) { return c->StartedAndActive(); }, [](Component* c) { c->OnFrame(); });
  Scheduler::RunFrame();
  for (auto& s : systems_) s->Animate();
  ForEachComponent(
      w, [](Component* c) { return c->StartedAndActive(); },
      [](Component* c) { c->OnLateFrame(); });
  for (auto& s : systems_) s->Layout();
  for (auto& s : systems_) s->Render();
  Scheduler::RunEndOfFrame();
  w.RunTimedDestroys();
  w.FreeMarked();
  for (auto& s : systems_) s->EndFrame();
  ticking_ = false;
}

void Engine::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Tick(dt);
}

}  // namespace engine
