#include "engine/save/SaveCodec.h"

#include <array>
#include <charconv>
#include <functional>
#include <unordered_map>

namespace engine {
namespace save_detail {

bool DecodeNan(const std::string& text, int hexDigits, uint64_t& bits) {
  constexpr std::string_view prefix = "nan:";
  if (text.size() != prefix.size() + static_cast<size_t>(hexDigits) || !text.starts_with(prefix))
    return false;
  const char* first = text.data() + prefix.size();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, bits, 16);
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
  if (!j.is_array() || j.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!SaveCodec<uint32_t>::Decode(j[i], s[i])) return false;
  out = {s[0], s[1], s[2], s[3]};
  return true;
}

namespace {

using Check = bool (*)(const SaveJson&);
using KindTable = std::unordered_map<std::string, Check>;

template <class S>
void AddKind(KindTable& table) {
  table.emplace(SaveCodec<S>::Kind(), [](const SaveJson& j) {
    S value{};
    return SaveCodec<S>::Decode(j, value);
  });
}
KindTable MakeTable() {
  KindTable table;
#define PD_ADD_MAP(K, V) AddKind<std::map<K, V>>(table);
#define PD_ADD_SCALAR(S)          \
  AddKind<S>(table);              \
  AddKind<std::vector<S>>(table); \
  PD_SAVE_MAP_KEYS(PD_ADD_MAP, S)
  PD_SAVE_SCALARS(PD_ADD_SCALAR)
#undef PD_ADD_SCALAR
#undef PD_ADD_MAP
  table.emplace("json", [](const SaveJson&) { return true; });
  return table;
}

}  // namespace

bool ValidSaveValue(const std::string& kind, const SaveJson& value) {
  static const KindTable table = MakeTable();
  auto it = table.find(kind);
  return it != table.end() && it->second(value);
}

}  // namespace engine
