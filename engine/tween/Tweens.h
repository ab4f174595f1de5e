// Making tweens: transform moves, scales and turns, colours and alphas through adapters, and
// values.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

/// How a rotation tween turns: the short way round to the end angle, or through every degree
/// between the two values (so 0 to 720 is two full turns).
enum class RotateMode { Shortest, Full };

// Every tween starts on the next frame, reads its start value when its delay ends and targets the
// object it changes (the transform, or the `target` given to an adapter), so KillTweens finds it
// and it dies silently with that object.

Tween TweenMove(Transform* transform, Vec3 to, float duration);
Tween TweenLocalMove(Transform* transform, Vec3 to, float duration);
Tween TweenScale(Transform* transform, Vec3 to, float duration);
/// Uniform scale: all three axes go to `to`.
Tween TweenScale(Transform* transform, float to, float duration);
/// World rotation about z, in degrees.
Tween TweenRotate(Transform* transform, float toDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween TweenLocalRotate(Transform* transform, float toDegrees, float duration,
                       RotateMode mode = RotateMode::Shortest);

/// A colour read and written through an adapter (a sprite renderer's or an image's colour);
/// `target` is the component or object the colour belongs to.
Tween TweenColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration);
/// Only the alpha of a colour read and written through an adapter; the other channels stay as
/// they are at every step.
Tween TweenFade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                float toAlpha, float duration);
/// A float alpha (a canvas group's) read and written through an adapter.
Tween TweenAlpha(Object* target, std::function<float()> get, std::function<void(float)> set,
                 float toAlpha, float duration);

/// Any value through a getter and a setter; the tween has no target unless SetTarget gives one.
Tween TweenTo(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween TweenTo(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween TweenTo(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween TweenTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

/// Kills every tween whose target is `target` (with `complete`, jumping each to its end first).
/// Transform tweens target the transform, not its game object. Tweens inside a sequence belong to
/// the sequence and are not counted. Returns how many were killed; 0 when no engine runs.
int KillTweens(const Object* target, bool complete = false);

}  // namespace engine
