// Where content sits inside a rect: nine positions from upper left to lower right.
#pragma once

namespace engine {

struct EnumInfo;

/// Row-major from the top: the value modulo 3 is the column (left, center, right) and the value
/// divided by 3 the row (upper, middle, lower).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

const EnumInfo& EnumInfoOf(TextAnchor*);

}  // namespace engine
