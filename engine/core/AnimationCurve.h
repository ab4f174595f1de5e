// Curves and colour gradients as a designer draws them: values over time between keys.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

/// A key of a curve: its value at `time`, with the slopes on its two sides.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  void Describe(FieldVisitor& v);
};

/// Cubic Hermite between neighbouring keys (keys in increasing time); before the first key and
/// after the last the curve holds their values; a curve without keys is 0.
struct AnimationCurve {
  std::vector<Keyframe> keys;

  float Evaluate(float t) const;
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  void Describe(FieldVisitor& v);
};

struct GradientKey {
  Color color;
  float time = 0;
  void Describe(FieldVisitor& v);
};

/// Colours blended linearly between keys (keys in increasing time), held beyond the ends; white
/// without keys.
struct Gradient {
  std::vector<GradientKey> keys;

  Color Evaluate(float t) const;
  void Describe(FieldVisitor& v);
};

}  // namespace engine
