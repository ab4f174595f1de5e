// Persistence's XML serializer.
#pragma once

#include "framework/ISerializer.h"

namespace game {

/// Writes the object's JSON form as XML text and reads it back to the same value. Each value is one
/// element named by its kind: `object` (its members are elements with a `name` attribute), `array`,
/// `string`, `int`, `uint`, `float`, `bool` and `null`, under an XML declaration:
///
///     <?xml version="1.0" encoding="utf-8"?>
///     <object><bool name="vibration">false</bool><int name="activeDay">3</int></object>
///
/// Text is escaped so that every string comes back exactly, control characters included; numbers
/// are written in the classic locale, floats with enough digits to read back the same double.
/// Reading accepts the declaration, comments and white space between elements, and refuses
/// anything else with the line and column. Only UTF-8 is spoken: another encoding is refused.
class XmlSerializer final : public ISerializer {
 public:
  /// Throws std::runtime_error for another encoding, or a value nested deeper than kMaxDepth.
  std::string Serialize(const nlohmann::json& value, const std::string& encoding) override;
  /// Throws std::runtime_error when the text is not a value written in this form.
  nlohmann::json Deserialize(const std::string& bytes, const std::string& encoding) override;

  /// How deep values may nest, so that a damaged or hostile file can't exhaust the stack.
  static constexpr int kMaxDepth = 256;
};

}  // namespace game
