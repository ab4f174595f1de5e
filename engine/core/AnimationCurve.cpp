/*
 * Evaluates keyed curves and colour gradients at a given time, and lists their fields for a
 * FieldVisitor. Both evaluations settle the empty list and times at or beyond the end keys first,
 * then scan for the pair of keys around t and blend them.
 */
#include "engine/core/AnimationCurve.h"

#include "engine/core/Fields.h"

namespace engine {

void Keyframe::Describe(FieldVisitor& v) {
  Field(v, "time", time);
  Field(v, "value", value);
  Field(v, "inTangent", inTangent);
  Field(v, "outTangent", outTangent);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // A t that is a number now lies strictly between the first and last key times, so a second key
  // exists and the scan stops at the last key at the latest.
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. With flat
  // keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25 and the value 1.5625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so they get slope 0. Otherwise both tangents equal the slope
  // between the keys, which reduces the cubic to a straight line.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

void AnimationCurve::Describe(FieldVisitor& v) { Field(v, "keys", keys); }

void GradientKey::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "time", time);
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const GradientKey& a = keys[i - 1];
  const GradientKey& b = keys[i];
  const float dt = b.time - a.time;
  const float s = dt > 0 ? (t - a.time) / dt : 1;
  return {a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
          a.color.b + (b.color.b - a.color.b) * s, a.color.a + (b.color.a - a.color.a) * s};
}

void Gradient::Describe(FieldVisitor& v) { Field(v, "keys", keys); }

}  // namespace engine
