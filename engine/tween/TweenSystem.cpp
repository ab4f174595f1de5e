#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
// Tweens move before the animators of the same phase, so an animator's curve wins over a tween
// that writes the same property.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(100, [] { return std::make_unique<TweenSystem>(); });
  return true;
}();

bool SameTarget(const TweenCore& t, const Object* target) {
  return t.target.WasSet() && t.target == Ref<Object>(const_cast<Object*>(target));
}
}  // namespace

TweenSystem::~TweenSystem() {
  // Handles may outlive the engine; they must read as killed, and no callback may run into a
  // world that is gone.
  for (auto& t : tweens_) t->KillSilently();
}

TweenSystem& TweenSystem::Get() {
  auto* s = Engine::Get().GetSystem<TweenSystem>();
  if (!s) throw std::logic_error("the engine has no tween system");
  return *s;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Completing runs callbacks, which may add tweens: walk by index over the list as it was.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->killed || t->nested || !SameTarget(*t, target)) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::ActiveCount(const Object* target) const {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->killed && !t->nested && (!target || SameTarget(*t, target))) ++n;
  return n;
}

void TweenSystem::Animate() {
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];  // keeps it alive through its callbacks
    if (t->killed || t->nested) continue;
    if (t->TargetLost()) {
      t->KillSilently();
      continue;
    }
    if (t->paused) continue;
    t->Advance(t->unscaledTime ? unscaled : scaled);
  }
  std::erase_if(tweens_,
                [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

}  // namespace engine
