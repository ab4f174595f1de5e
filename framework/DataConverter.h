// Plain values to and from the stored text of named variable bindings: little-endian bytes in
// Base64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/Vector4.h"

namespace game {

/// Stored text is the standard Base64 (with padding) of the value's bytes, little-endian: a flag
/// as 1 byte (0 or 1), a 32-bit integer or float as 4, a text as its UTF-8 bytes, a colour as
/// r, g, b, a floats, vectors as their float components, a rectangle as x, y, width, height.
/// Reading never fails: a text that is not valid Base64, or whose bytes are not the size of the
/// value, reads as the default: false, 0, 0, the empty text, opaque white, the zero vector or
/// the zero rectangle.
class DataConverter {
 public:
  static std::string Encode(bool value);
  static std::string Encode(int32_t value);
  static std::string Encode(float value);
  static std::string Encode(const std::string& value);
  static std::string Encode(const char* value);  // null counts as empty
  static std::string Encode(engine::Color value);
  static std::string Encode(engine::Vec2 value);
  static std::string Encode(engine::Vec3 value);
  static std::string Encode(Vector4 value);
  static std::string Encode(engine::Rect value);

  static bool ToBoolean(const std::string& text);
  static int32_t ToInt32(const std::string& text);
  static float ToSingle(const std::string& text);
  static std::string ToText(const std::string& text);
  static engine::Color ToColor(const std::string& text);
  static engine::Vec2 ToVector2(const std::string& text);
  static engine::Vec3 ToVector3(const std::string& text);
  static Vector4 ToVector4(const std::string& text);
  static engine::Rect ToRect(const std::string& text);

  static std::string ToBase64(const std::vector<uint8_t>& bytes);
  /// Strict: only the standard alphabet, length a multiple of 4, "=" only as the last one or two
  /// characters. False (and `bytes` untouched) otherwise.
  static bool FromBase64(const std::string& text, std::vector<uint8_t>& bytes);
};

}  // namespace game
