// How each stored kind of value becomes JSON and back (the body format is in SaveFile.h). Used
// inside the save library only: it brings in the whole JSON library.
#pragma once

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/save/SaveValues.h"

namespace engine {

using SaveJson = nlohmann::ordered_json;

/// Kind(): the kind's name in the file; Encode: the JSON of a value; Decode: false when the JSON
/// is not a value of this kind (out is then unspecified).
template <class S>
struct SaveCodec;

/// Whether `value` is a value of the named kind; an unknown kind is not valid.
bool ValidSaveValue(const std::string& kind, const SaveJson& value);

namespace save_detail {

template <class I>
constexpr const char* IntegerKind() {
  if constexpr (std::is_signed_v<I>) {
    switch (sizeof(I)) {
      case 1:
        return "i8";
      case 2:
        return "i16";
      case 4:
        return "i32";
      default:
        return "i64";
    }
  } else {
    switch (sizeof(I)) {
      case 1:
        return "u8";
      case 2:
        return "u16";
      case 4:
        return "u32";
      default:
        return "u64";
    }
  }
}

template <class F>
using FloatBits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;

template <class F>
SaveJson EncodeFloat(F v) {
  if (std::isfinite(v)) return SaveJson(static_cast<double>(v));
  if (std::isinf(v)) return SaveJson(v > 0 ? "inf" : "-inf");
  FloatBits<F> bits;
  std::memcpy(&bits, &v, sizeof v);
  char text[24];
  std::snprintf(text, sizeof text, "nan:%0*" PRIx64, static_cast<int>(2 * sizeof(F)),
                static_cast<uint64_t>(bits));
  return SaveJson(text);
}

bool DecodeNan(const std::string& text, int hexDigits, uint64_t& bits);

template <class F>
bool DecodeFloat(const SaveJson& j, F& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    if constexpr (sizeof(F) == 4) {
      if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    }
    out = static_cast<F>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const auto& text = j.get_ref<const std::string&>();
  if (text == "inf" || text == "-inf") {
    out = text[0] == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return true;
  }
  uint64_t raw = 0;
  if (!DecodeNan(text, static_cast<int>(2 * sizeof(F)), raw)) return false;
  auto bits = static_cast<FloatBits<F>>(raw);
  std::memcpy(&out, &bits, sizeof out);
  return std::isnan(out);
}

}  // namespace save_detail

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct SaveCodec<I> {
  static std::string Kind() { return save_detail::IntegerKind<I>(); }
  static SaveJson Encode(I v) { return SaveJson(v); }
  static bool Decode(const SaveJson& j, I& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (!std::in_range<I>(u)) return false;
      out = static_cast<I>(u);
    } else {
      auto s = j.get<int64_t>();
      if (!std::in_range<I>(s)) return false;
      out = static_cast<I>(s);
    }
    return true;
  }
};

template <>
struct SaveCodec<bool> {
  static std::string Kind() { return "bool"; }
  static SaveJson Encode(bool v) { return SaveJson(v); }
  static bool Decode(const SaveJson& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};

template <class F>
requires std::is_floating_point_v<F>
struct SaveCodec<F> {
  static std::string Kind() { return sizeof(F) == 4 ? "f32" : "f64"; }
  static SaveJson Encode(F v) { return save_detail::EncodeFloat(v); }
  static bool Decode(const SaveJson& j, F& out) { return save_detail::DecodeFloat(j, out); }
};

template <>
struct SaveCodec<std::string> {
  static std::string Kind() { return "str"; }
  static SaveJson Encode(const std::string& v) { return SaveJson(v); }
  static bool Decode(const SaveJson& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
};

template <>
struct SaveCodec<Vec2> {
  static std::string Kind() { return "vec2"; }
  static SaveJson Encode(Vec2 v);
  static bool Decode(const SaveJson& j, Vec2& out);
};

template <>
struct SaveCodec<Vec3> {
  static std::string Kind() { return "vec3"; }
  static SaveJson Encode(Vec3 v);
  static bool Decode(const SaveJson& j, Vec3& out);
};

template <>
struct SaveCodec<Color> {
  static std::string Kind() { return "color"; }
  static SaveJson Encode(Color v);
  static bool Decode(const SaveJson& j, Color& out);
};

template <>
struct SaveCodec<Random::State> {
  static std::string Kind() { return "random"; }
  static SaveJson Encode(const Random::State& v);
  static bool Decode(const SaveJson& j, Random::State& out);
};

template <class S>
struct SaveCodec<std::vector<S>> {
  static std::string Kind() { return "list:" + SaveCodec<S>::Kind(); }
  static SaveJson Encode(const std::vector<S>& v) {
    SaveJson out = SaveJson::array();
    for (const auto& e : v) out.push_back(SaveCodec<S>::Encode(e));
    return out;
  }
  static bool Decode(const SaveJson& j, std::vector<S>& out) {
    if (!j.is_array()) return false;
    out.clear();
    out.reserve(j.size());
    for (const auto& e : j) {
      S value{};
      if (!SaveCodec<S>::Decode(e, value)) return false;
      out.push_back(std::move(value));
    }
    return true;
  }
};

/// A map is stored as its key and value columns put together: an object for text keys, an array
/// of [key, value] pairs for whole-number keys (SaveFile.h). The columns are arrays of equal size
/// whose elements are each column's list kind.
SaveJson JoinMapColumns(SaveJson&& keys, SaveJson&& values, bool textKeys);
/// The columns of a map's JSON; false when it has not the map's shape.
bool SplitMapColumns(const SaveJson& j, bool textKeys, SaveJson& keys, SaveJson& values);

}  // namespace engine
