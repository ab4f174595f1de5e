/*
 * Passes calls on a handle through to the TweenCore it shares, turning away those that come at the
 * wrong time. Timing settings go through Configurable, which refuses them once the core is locked,
 * while callbacks and the target need only a live core. Kill, Pause and Play go through
 * Controllable, which refuses a child of a sequence.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

bool Tween::Configurable(const char* what) const {
  // Locked() is also true for a killed tween, so this test must come first to keep calls on dead
  // handles silent.
  if (!core_ || core_->killed) return false;
  if (core_->Locked()) {
    Log::Warn(std::string("Tween ") + what +
              " ignored: the tween has already started or belongs to a sequence");
    return false;
  }
  return true;
}

Tween& Tween::SetEase(Ease ease) {
  if (Configurable("SetEase")) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Configurable("SetDelay")) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Configurable("SetLoops")) {
    // Any negative count becomes -1 and zero becomes one run: -5 gives -1, 0 gives 1, 3 stays 3.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (Configurable("SetUpdate")) core_->unscaledTime = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (core_ && !core_->killed) core_->target = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // Allowed after the start too: Goto runs a copy, so a callback may replace itself from inside
  // its own call.
  if (core_ && !core_->killed) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_ && !core_->killed) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_ && !core_->killed) core_->onKill = std::move(callback);
  return *this;
}

namespace {
bool Controllable(const std::shared_ptr<TweenCore>& core, const char* what) {
  if (!core || core->killed) return false;
  if (core->nested) {
    Log::Warn(std::string("Tween ") + what + " ignored: control the sequence the tween belongs to");
    return false;
  }
  return true;
}
}  // namespace

void Tween::Kill(bool complete) {
  if (Controllable(core_, "Kill")) core_->Kill(complete);
}

void Tween::Pause() {
  // Animate skips a paused core, so its elapsed time stands still and Play goes on from the same
  // point.
  if (Controllable(core_, "Pause")) core_->paused = true;
}

void Tween::Play() {
  if (Controllable(core_, "Play")) core_->paused = false;
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
Object* Tween::target() const { return core_ ? core_->target.Get() : nullptr; }

}  // namespace engine
