/*
 * Turns vectors, colours and generator states into JSON arrays and back, and decides whether a
 * stored value really is of the kind named beside it. ValidSaveValue finds a kind in a table whose
 * checks mostly run the matching Decode, so checking and reading can't disagree. Map kinds are not
 * in the table: SplitMapColumns cuts their JSON into a key and a value column, and each is checked
 * as a list. JoinMapColumns is the way back, used when a map is written.
 */
#include "engine/save/SaveCodec.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace save_detail {

bool DecodeNan(const std::string& text, int hexDigits, uint64_t& bits) {
  constexpr std::string_view prefix = "nan:";
  // The exact length (12 characters for an f32, as in "nan:7fc00000") means the caller's cut to
  // the float's width loses no digits.
  if (text.size() != prefix.size() + static_cast<size_t>(hexDigits) || !text.starts_with(prefix))
    return false;
  const char* first = text.data() + prefix.size();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, bits, 16);
  // from_chars stops without an error at the first character that is no hex digit: "nan:7fc0zz00"
  // would pass as 7fc0 but for the test of end.
  return error == std::errc() && end == last;
}

namespace {

template <size_t N>
bool DecodeFloats(const SaveJson& j, std::array<float, N>& out) {
  if (!j.is_array() || j.size() != N) return false;
  for (size_t i = 0; i < N; ++i)
    if (!DecodeFloat(j[i], out[i])) return false;
  return true;
}

SaveJson EncodeFloats(std::initializer_list<float> values) {
  SaveJson out = SaveJson::array();
  for (float v : values) out.push_back(EncodeFloat(v));
  return out;
}

}  // namespace
}  // namespace save_detail

SaveJson SaveCodec<Vec2>::Encode(Vec2 v) { return save_detail::EncodeFloats({v.x, v.y}); }
bool SaveCodec<Vec2>::Decode(const SaveJson& j, Vec2& out) {
  // Decoded into a local array first, so a failure at the second number leaves out untouched.
  std::array<float, 2> f{};
  if (!save_detail::DecodeFloats(j, f)) return false;
  out = {f[0], f[1]};
  return true;
}

SaveJson SaveCodec<Vec3>::Encode(Vec3 v) { return save_detail::EncodeFloats({v.x, v.y, v.z}); }
bool SaveCodec<Vec3>::Decode(const SaveJson& j, Vec3& out) {
  std::array<float, 3> f{};
  if (!save_detail::DecodeFloats(j, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

SaveJson SaveCodec<Color>::Encode(Color v) {
  return save_detail::EncodeFloats({v.r, v.g, v.b, v.a});
}
bool SaveCodec<Color>::Decode(const SaveJson& j, Color& out) {
  std::array<float, 4> f{};
  if (!save_detail::DecodeFloats(j, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

SaveJson SaveCodec<Random::State>::Encode(const Random::State& v) {
  return SaveJson::array({v.s0, v.s1, v.s2, v.s3});
}
bool SaveCodec<Random::State>::Decode(const SaveJson& j, Random::State& out) {
  std::array<uint32_t, 4> s{};
  // The size is tested before the loop, as j[i] past the end of a const array is undefined.
  if (!j.is_array() || j.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!SaveCodec<uint32_t>::Decode(j[i], s[i])) return false;
  out = {s[0], s[1], s[2], s[3]};
  return true;
}

namespace {

using Check = bool (*)(const SaveJson&);
using KindTable = std::unordered_map<std::string, Check>;

// Decodes into a throwaway value and keeps only the verdict. The lambda captures nothing, so it
// fits the plain function pointer Check.
template <class S>
void AddKind(KindTable& table) {
  table.emplace(SaveCodec<S>::Kind(), [](const SaveJson& j) {
    S value{};
    return SaveCodec<S>::Decode(j, value);
  });
}
KindTable MakeTable() {
  KindTable table;
#define PD_ADD_SCALAR(S) \
  AddKind<S>(table);     \
  AddKind<std::vector<S>>(table);
  PD_SAVE_SCALARS(PD_ADD_SCALAR)
#undef PD_ADD_SCALAR
  table.emplace("json", [](const SaveJson&) { return true; });
  return table;
}

const std::unordered_set<std::string>& MapKeyKinds() {
  static const std::unordered_set<std::string> kinds = [] {
    std::unordered_set<std::string> k;
#define PD_ADD_KEY(K, V) k.insert(SaveCodec<K>::Kind());
    PD_SAVE_MAP_KEYS(PD_ADD_KEY, )
#undef PD_ADD_KEY
    return k;
  }();
  return kinds;
}

/// Orders two keys of one map: texts, or whole numbers of any sign (of one list kind, checked).
bool KeyLess(const SaveJson& a, const SaveJson& b) {
  // Byte order, the same order a std::map of strings is written in.
  if (a.is_string()) return a.get_ref<const std::string&>() < b.get_ref<const std::string&>();
  // The parser holds 5 as unsigned and -3 as signed, so one column can mix both. Read as uint64_t,
  // -3 would become 18446744073709551613 and sort after 5.
  if (a.is_number_unsigned() && b.is_number_unsigned())
    return a.get<uint64_t>() < b.get<uint64_t>();
  if (a.is_number_unsigned()) return false;  // a >= 0 > b
  if (b.is_number_unsigned()) return true;
  return a.get<int64_t>() < b.get<int64_t>();
}

}  // namespace

SaveJson JoinMapColumns(SaveJson&& keys, SaveJson&& values, bool textKeys) {
  SaveJson out = textKeys ? SaveJson::object() : SaveJson::array();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (textKeys) {
      out[keys[i].get_ref<const std::string&>()] = std::move(values[i]);
    } else {
      out.push_back(SaveJson::array({std::move(keys[i]), std::move(values[i])}));
    }
  }
  return out;
}

bool SplitMapColumns(const SaveJson& j, bool textKeys, SaveJson& keys, SaveJson& values) {
  keys = SaveJson::array();
  values = SaveJson::array();
  if (textKeys) {
    if (!j.is_object()) return false;
    for (const auto& [key, value] : j.items()) {
      keys.push_back(key);
      values.push_back(value);
    }
    return true;
  }
  if (!j.is_array()) return false;
  for (const auto& pair : j) {
    // Exactly one key and one value are pushed per pair, so the columns stay equally long.
    if (!pair.is_array() || pair.size() != 2) return false;
    keys.push_back(pair[0]);
    values.push_back(pair[1]);
  }
  return true;
}

bool ValidSaveValue(const std::string& kind, const SaveJson& value) {
  static const KindTable table = MakeTable();
  constexpr std::string_view mapPrefix = "map:";
  if (!kind.starts_with(mapPrefix)) {
    auto it = table.find(kind);
    return it != table.end() && it->second(value);
  }
  // "map:K:V": K a key kind, V a scalar kind; the columns are checked as lists of them.
  size_t split = kind.find(':', mapPrefix.size());
  if (split == std::string::npos) return false;
  // For "map:str:i32" split is 7, giving "str" from position 4 and "i32" from position 8.
  const std::string keyKind = kind.substr(mapPrefix.size(), split - mapPrefix.size());
  const std::string valueKind = kind.substr(split + 1);
  if (!MapKeyKinds().count(keyKind) || valueKind == "json" || valueKind.starts_with("list:") ||
      valueKind.starts_with(mapPrefix))
    return false;
  // keyList is used without a test, so every type in PD_SAVE_MAP_KEYS must be in PD_SAVE_SCALARS
  // too.
  auto keyList = table.find("list:" + keyKind), valueList = table.find("list:" + valueKind);
  if (valueList == table.end()) return false;
  SaveJson keys, values;
  // The split must come first: it fills the columns that the two list checks read.
  if (!SplitMapColumns(value, keyKind == "str", keys, values) || !keyList->second(keys) ||
      !valueList->second(values))
    return false;
  // Rising keys: a key given twice (or out of order) is not a file this library wrote.
  for (size_t i = 1; i < keys.size(); ++i)
    if (!KeyLess(keys[i - 1], keys[i])) return false;
  return true;
}

}  // namespace engine
