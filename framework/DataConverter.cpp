/*
 * Turns values into Base64 text and back through one byte layout shared by both directions.
 * Writers gather bytes with AppendWord or straight from the text and finish in ToBase64; readers
 * start in FromBase64, check the byte count and only then rebuild words with WordAt. The
 * float-based types go through EncodeFloats and DecodeFloats, so the order of components in an
 * Encode overload must match its reader. No state is kept between calls.
 */
#include "framework/DataConverter.h"

#include <array>
#include <bit>
#include <cstring>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, for example 'a' 26 and '0' 52, matching its index in
// kAlphabet. '=' yields -1 like other foreign characters, so the decoder has to handle padding
// before asking here.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Little-endian bytes of 32-bit words, whatever the machine's order.
void AppendWord(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// `index` counts words, not bytes, and nothing is checked here: the caller must have made sure
// that index * 4 + 3 lies inside `bytes`. Widening to uint32_t before the shift keeps a high top
// byte out of the sign bit of an int.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= uint32_t(bytes[index * 4 + i]) << (8 * i);
  return w;
}

// Copies bit patterns, so a float comes back exactly, without decimal rounding. 1.0f is
// 0x3F800000, stored as bytes 00 00 80 3F, which gives "AACAPw==".
std::string EncodeFloats(std::initializer_list<float> values) {
  std::vector<uint8_t> bytes;
  for (float f : values) AppendWord(bytes, std::bit_cast<uint32_t>(f));
  return DataConverter::ToBase64(bytes);
}

// The floats of a text of exactly N floats; false when it is anything else.
template <size_t N>
bool DecodeFloats(const std::string& text, std::array<float, N>& out) {
  std::vector<uint8_t> bytes;
  // The exact size test also protects WordAt, which reads without bounds checks.
  if (!DataConverter::FromBase64(text, bytes) || bytes.size() != N * 4) return false;
  for (size_t i = 0; i < N; ++i) out[i] = std::bit_cast<float>(WordAt(bytes, i));
  return true;
}

}  // namespace

std::string DataConverter::ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

bool DataConverter::FromBase64(const std::string& text, std::vector<uint8_t>& bytes) {
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  // A non-empty text has at least four characters by now, so looking at the second to last is
  // within bounds.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int s = 0;
      if (c == '=') {
        // Padding may stand only in the tail of the last group. "AB=C" has padding 0 and fails at
        // its third character; "A===" counts as padding 2 and fails at k = 1, which is below 4 -
        // 2.
        if (!last || k < 4 - padding) return false;
      } else if ((s = SextetOf(c)) < 0) {
        return false;
      }
      n = (n << 6) | uint32_t(s);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (!last || padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (!last || padding < 1) out.push_back(static_cast<uint8_t>(n));
  }
  // Handed over only after the whole text has decoded, which is what leaves the caller's vector
  // alone on failure.
  bytes = std::move(out);
  return true;
}

std::string DataConverter::Encode(bool value) {
  return ToBase64({static_cast<uint8_t>(value ? 1 : 0)});
}

std::string DataConverter::Encode(int32_t value) {
  std::vector<uint8_t> bytes;
  AppendWord(bytes, static_cast<uint32_t>(value));
  return ToBase64(bytes);
}

std::string DataConverter::Encode(float value) { return EncodeFloats({value}); }

std::string DataConverter::Encode(const std::string& value) {
  return ToBase64(std::vector<uint8_t>(value.begin(), value.end()));
}

// Without this overload a string literal would pick Encode(bool), since pointer to bool is a
// built-in conversion and ranks above building a std::string.
std::string DataConverter::Encode(const char* value) {
  return Encode(std::string(value ? value : ""));
}

std::string DataConverter::Encode(engine::Color v) { return EncodeFloats({v.r, v.g, v.b, v.a}); }
std::string DataConverter::Encode(engine::Vec2 v) { return EncodeFloats({v.x, v.y}); }
std::string DataConverter::Encode(engine::Vec3 v) { return EncodeFloats({v.x, v.y, v.z}); }
std::string DataConverter::Encode(Vector4 v) { return EncodeFloats({v.x, v.y, v.z, v.w}); }
std::string DataConverter::Encode(engine::Rect v) {
  return EncodeFloats({v.x, v.y, v.width, v.height});
}

bool DataConverter::ToBoolean(const std::string& text) {
  std::vector<uint8_t> bytes;
  return FromBase64(text, bytes) && bytes.size() == 1 && bytes[0] != 0;
}

int32_t DataConverter::ToInt32(const std::string& text) {
  std::vector<uint8_t> bytes;
  if (!FromBase64(text, bytes) || bytes.size() != 4) return 0;
  return static_cast<int32_t>(WordAt(bytes, 0));
}

float DataConverter::ToSingle(const std::string& text) {
  std::array<float, 1> f{};
  return DecodeFloats(text, f) ? f[0] : 0.0f;
}

// Any length is accepted here, so an empty result can mean either a stored empty text or an
// undecodable one.
std::string DataConverter::ToText(const std::string& text) {
  std::vector<uint8_t> bytes;
  if (!FromBase64(text, bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

engine::Color DataConverter::ToColor(const std::string& text) {
  std::array<float, 4> f{};
  if (!DecodeFloats(text, f)) return engine::Color::White();
  return {f[0], f[1], f[2], f[3]};
}

engine::Vec2 DataConverter::ToVector2(const std::string& text) {
  std::array<float, 2> f{};
  if (!DecodeFloats(text, f)) return {};
  return {f[0], f[1]};
}

engine::Vec3 DataConverter::ToVector3(const std::string& text) {
  std::array<float, 3> f{};
  if (!DecodeFloats(text, f)) return {};
  return {f[0], f[1], f[2]};
}

Vector4 DataConverter::ToVector4(const std::string& text) {
  std::array<float, 4> f{};
  if (!DecodeFloats(text, f)) return {};
  return {f[0], f[1], f[2], f[3]};
}

engine::Rect DataConverter::ToRect(const std::string& text) {
  std::array<float, 4> f{};
  if (!DecodeFloats(text, f)) return {};
  return {f[0], f[1], f[2], f[3]};
}

}  // namespace game
