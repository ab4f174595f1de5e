// A JSON object kept as the steps that build it, built later and on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The steps that build one JSON object, recorded without building it: every key and text goes
/// into one buffer, so a step costs an append. Build() makes the object the steps describe, as
/// making it step by step would (a key set twice keeps its last value). A value of its own: a
/// recorded tape may be moved to another thread and built there, which is how a save reads the
/// scene in its frame and leaves the building to its writer thread.
///
/// A step with a key goes into the innermost open object; one without (a null key) is appended
/// to the innermost open array. The outermost level is an object, opened from the start.
class JsonTape {
 public:
  JsonTape();
  ~JsonTape();
  JsonTape(JsonTape&&) noexcept;
  JsonTape& operator=(JsonTape&&) noexcept;

  void Null(const char* key);
  void Bool(const char* key, bool v);
  void Int(const char* key, int64_t v);
  void UInt(const char* key, uint64_t v);
  /// Built as JsonFieldWriter::FloatValue and DoubleValue write them.
  void Float(const char* key, float v);
  void Double(const char* key, double v);
  void String(const char* key, std::string_view v);
  /// Any value built already (a reference's form, say).
  void Json(const char* key, nlohmann::json v);
  /// Opens an object or an array; End closes the innermost one (never the outermost object).
  void BeginObject(const char* key);
  void BeginArray(const char* key);
  void End();

  /// Room for about `steps` steps holding `textBytes` bytes of keys and texts in all, so that a
  /// large tape is not moved as it grows.
  void Reserve(size_t steps, size_t textBytes);

  /// The object the steps make; the values built already are moved into it. Throws
  /// nlohmann::json::type_error where a step does not fit (a keyed value in an array, an unkeyed
  /// one in an object), as building it directly would.
  nlohmann::json Build() &&;

 private:
  enum class Op : uint8_t {
    Null,
    Bool,
    Int,
    UInt,
    Float,
    Double,
    String,
    Json,
    Object,
    Array,
    End
  };
  static constexpr uint32_t kNoKey = UINT32_MAX;
  struct Step {
    Op op;
    uint32_t keyLength = kNoKey;
    uint32_t keyOffset = 0;
    uint32_t textLength = 0;
    // The value's bits, a text's offset in the buffer, or an index into the built values.
    uint64_t value = 0;
  };
  Step& Add(Op op, const char* key);
  std::string_view Text(uint32_t offset, uint32_t length) const;

  std::vector<Step> steps_;
  std::string text_;
  std::vector<nlohmann::json> values_;
};

}  // namespace engine
