// Padding on the four sides of a rect, in canvas units.
#pragma once

namespace engine {

class FieldVisitor;

struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  void Describe(FieldVisitor& v);
};

}  // namespace engine
