/*
 * Records JSON-building calls as small steps and replays them in Build. Keys and string values
 * share the buffer text_, and ready-made json values wait in values_. Steps refer to both by
 * offset or index, which stay valid when the storage grows. Recording doesn't check that a step
 * fits its container; a mismatch surfaces only in Build.
 */
#include "engine/data/JsonTape.h"

#include <bit>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFieldWriter.h"

namespace engine {

using nlohmann::json;

JsonTape::JsonTape() = default;
JsonTape::~JsonTape() = default;
JsonTape::JsonTape(JsonTape&&) noexcept = default;
JsonTape& JsonTape::operator=(JsonTape&&) noexcept = default;

void JsonTape::Reserve(size_t steps, size_t textBytes) {
  steps_.reserve(steps);
  text_.reserve(textBytes);
}

// The returned reference holds only until the next Add, which may reallocate steps_.
JsonTape::Step& JsonTape::Add(Op op, const char* key) {
  Step& s = steps_.emplace_back();
  s.op = op;
  // A null key leaves keyLength at kNoKey, which keeps it distinct from the empty key "", whose
  // length is 0.
  if (key) {
    const size_t length = std::strlen(key);
    s.keyOffset = static_cast<uint32_t>(text_.size());
    s.keyLength = static_cast<uint32_t>(length);
    text_.append(key, length);
  }
  return s;
}

std::string_view JsonTape::Text(uint32_t offset, uint32_t length) const {
  return std::string_view(text_).substr(offset, length);
}

void JsonTape::Null(const char* key) { Add(Op::Null, key); }
void JsonTape::Bool(const char* key, bool v) { Add(Op::Bool, key).value = v ? 1 : 0; }
void JsonTape::Int(const char* key, int64_t v) {
  Add(Op::Int, key).value = static_cast<uint64_t>(v);
}
void JsonTape::UInt(const char* key, uint64_t v) { Add(Op::UInt, key).value = v; }
void JsonTape::Float(const char* key, float v) {
  Add(Op::Float, key).value = std::bit_cast<uint32_t>(v);
}
void JsonTape::Double(const char* key, double v) {
  Add(Op::Double, key).value = std::bit_cast<uint64_t>(v);
}
void JsonTape::String(const char* key, std::string_view v) {
  Step& s = Add(Op::String, key);
  // Taken after Add has appended the key and before the text follows: on an empty buffer, key
  // "name" with "Orc" gives keyOffset 0, value 4 and textLength 3.
  s.value = text_.size();
  s.textLength = static_cast<uint32_t>(v.size());
  text_.append(v);
}
void JsonTape::Json(const char* key, json v) {
  Add(Op::Json, key).value = values_.size();
  values_.push_back(std::move(v));
}
void JsonTape::BeginObject(const char* key) { Add(Op::Object, key); }
void JsonTape::BeginArray(const char* key) { Add(Op::Array, key); }
void JsonTape::End() { Add(Op::End, nullptr); }

json JsonTape::Build() && {
  json root = json::object();
  // The innermost open container is last. Only that one grows, so the pointers to it and its
  // ancestors stay valid until End pops them.
  std::vector<json*> open{&root};
  for (const Step& s : steps_) {
    if (s.op == Op::End) {
      // The root is never popped, so a surplus End does nothing.
      if (open.size() > 1) open.pop_back();
      continue;
    }
    json value;
    switch (s.op) {
      case Op::Null:
        break;
      case Op::Bool:
        value = s.value != 0;
        break;
      case Op::Int:
        value = static_cast<int64_t>(s.value);
        break;
      case Op::UInt:
        value = s.value;
        break;
      case Op::Float:
        value = JsonFieldWriter::FloatValue(std::bit_cast<float>(static_cast<uint32_t>(s.value)));
        break;
      case Op::Double:
        value = JsonFieldWriter::DoubleValue(std::bit_cast<double>(s.value));
        break;
      case Op::String:
        value = std::string(Text(static_cast<uint32_t>(s.value), s.textLength));
        break;
      case Op::Json:
        // Leaves a moved-from value behind, which is why Build takes an rvalue tape.
        value = std::move(values_[s.value]);
        break;
      case Op::Object:
        value = json::object();
        break;
      case Op::Array:
        value = json::array();
        break;
      case Op::End:
        break;
    }
    json& parent = *open.back();
    json* placed;
    if (s.keyLength != kNoKey) {
      placed = &(parent[std::string(Text(s.keyOffset, s.keyLength))] = std::move(value));
    } else {
      parent.push_back(std::move(value));
      placed = &parent.back();
    }
    if (s.op == Op::Object || s.op == Op::Array) open.push_back(placed);
  }
  return root;
}

}  // namespace engine
