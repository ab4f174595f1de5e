/*
 * Builds single-value tweens and hands them to the TweenSystem. Each factory wraps its subject in
 * a getter and a setter and ends in Make, which fills a Tweener, registers it and returns a handle
 * to the same core. When the delay is over, the core calls CaptureStart once to read the start
 * value, then MoveTo on every step to write a blend of start and end. Transform factories first
 * pass through OnTransform, which guards against a missing or destroyed transform.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

float Lerp(float a, float b, float f) { return a + (b - a) * f; }
Vec2 Lerp(Vec2 a, Vec2 b, float f) { return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)}; }
Vec3 Lerp(Vec3 a, Vec3 b, float f) {
  return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), Lerp(a.z, b.z, f)};
}
Color Lerp(Color a, Color b, float f) {
  return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}

/// A tween of one value from where it stands at the start to a fixed end. The ease may overshoot,
/// so the blend is not clamped.
template <class T>
class Tweener final : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};
  bool shortestTurn = false;

 protected:
  // Without a getter the start value stays T{}. Reading here rather than in Make lets a tween that
  // waits, or follows another in a sequence, start from what its predecessor left.
  void CaptureStart() override {
    if (get) from = get();
    if (shortestTurn) {
      // The angle arithmetic compiles only for float; for vectors and colours this branch is
      // discarded.
      if constexpr (std::is_same_v<T, float>) {
        // The end is rewritten relative to the start, so the plain blend takes the short way. From
        // 350 to 10 the difference is -340, which normalizes to 20, and the end becomes 370; from
        // 10 to 350 it comes to -20, and the end becomes -10.
        float d = NormalizeAngle(to - from);
        if (d > 180) d -= 360;
        to = from + d;
      }
    }
  }
  void MoveTo(int pass, double local, bool) override {
    // The system checks for lost targets on root tweens only, so a child driven by a sequence
    // relies on this test to stop writing.
    if (!set || TargetLost()) return;
    // A zero duration gives the end value and avoids the division. The ease applies to the
    // position, so a yoyo's way back retraces the same values: with duration 2, half a second into
    // pass 1 is position 1.5, or 0.75 of the ease.
    float f = duration > 0 ? EvaluateEase(ease, float(PassPosition(pass, local) / duration)) : 1.0f;
    set(Lerp(from, to, f));
  }
};

template <class T>
Tween Make(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
           bool shortestTurn = false) {
  // The system's list and the returned handle share this core, so the tween runs on even if the
  // caller drops the handle.
  auto core = std::make_shared<Tweener<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = to;
  // A negative or NaN duration becomes 0, and such a tween lands on its end in its first step
  // after the delay.
  core->duration = duration > 0 ? duration : 0;
  core->shortestTurn = shortestTurn;
  if (target) core->target = target;
  // Get throws when there is no tween system, so no handle is returned for a tween that nothing
  // would advance.
  TweenSystem::Get().Add(core);
  return Tween(core);
}

// Transform adapters hold a handle, never the pointer, so a destroyed transform is never written.
template <class T, class Get, class Set>
Tween OnTransform(Transform* t, Get get, Set set, T to, float duration, bool shortestTurn = false) {
  if (!t) {
    Log::Warn("A transform tween was asked for a missing transform; nothing will move");
    return Tween();
  }
  Ref<Transform> ref(t);
  return Make<T>(
      t,
      [ref, get]() {
        Transform* tr = ref.Get();
        // The fallback value only keeps the getter callable; the setter below writes nothing once
        // the transform is gone.
        return tr ? get(*tr) : T{};
      },
      [ref, set](T v) {
        if (Transform* tr = ref.Get()) set(*tr, v);
      },
      to, duration, shortestTurn);
}

}  // namespace

Tween TweenMove(Transform* transform, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      transform, [](Transform& t) { return t.position(); },
      [](Transform& t, Vec3 v) { t.SetPosition(v); }, to, duration);
}

Tween TweenLocalMove(Transform* transform, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      transform, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }, to, duration);
}

Tween TweenScale(Transform* transform, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      transform, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, to, duration);
}

Tween TweenScale(Transform* transform, float to, float duration) {
  return TweenScale(transform, Vec3{to, to, to}, duration);
}

Tween TweenRotate(Transform* transform, float toDegrees, float duration, RotateMode mode) {
  return OnTransform<float>(
      transform, [](Transform& t) { return t.rotation(); },
      [](Transform& t, float v) { t.SetRotation(v); }, toDegrees, duration,
      mode == RotateMode::Shortest);
}

Tween TweenLocalRotate(Transform* transform, float toDegrees, float duration, RotateMode mode) {
  return OnTransform<float>(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, float v) { t.SetLocalRotation(v); }, toDegrees, duration,
      mode == RotateMode::Shortest);
}

Tween TweenColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration) {
  return Make<Color>(target, std::move(get), std::move(set), to, duration);
}

Tween TweenFade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                float toAlpha, float duration) {
  // Re-read the colour at every step: something else may change its other channels meanwhile.
  auto alphaGet = [get]() { return get ? get().a : 0.0f; };
  // Both lambdas need the getter, so it is copied rather than moved. Without it the other channels
  // would be unknown, so nothing is written.
  auto alphaSet = [get, set](float a) {
    if (!get || !set) return;
    Color c = get();
    c.a = a;
    set(c);
  };
  return Make<float>(target, alphaGet, alphaSet, toAlpha, duration);
}

Tween TweenAlpha(Object* target, std::function<float()> get, std::function<void(float)> set,
                 float toAlpha, float duration) {
  return Make<float>(target, std::move(get), std::move(set), toAlpha, duration);
}

Tween TweenTo(std::function<float()> get, std::function<void(float)> set, float to,
              float duration) {
  // With no target, KillTweens can't find this tween and no object's death ends it, so whatever
  // the getter and setter refer to must outlive it unless SetTarget ties it to an owner.
  return Make<float>(nullptr, std::move(get), std::move(set), to, duration);
}
Tween TweenTo(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
  return Make<Vec2>(nullptr, std::move(get), std::move(set), to, duration);
}
Tween TweenTo(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  return Make<Vec3>(nullptr, std::move(get), std::move(set), to, duration);
}
Tween TweenTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
              float duration) {
  return Make<Color>(nullptr, std::move(get), std::move(set), to, duration);
}

int KillTweens(const Object* target, bool complete) {
  // Checked first because TweenSystem::Get throws without an engine; teardown code can still call
  // this and gets 0.
  if (!Engine::Exists()) return 0;
  return TweenSystem::Get().Kill(target, complete);
}

}  // namespace engine
