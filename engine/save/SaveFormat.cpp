/*
 * Packs a body behind a 20-byte header and checks that header before handing the body back. Wrap
 * and Unwrap must agree on the offsets: magic at 0, version at 4, flags at 6, length at 8, CRC at
 * 16. Numbers are stored low byte first by shifting, so the files do not depend on the machine's
 * byte order.
 */
#include "engine/save/SaveFormat.h"

#include <array>
#include <cstring>

#include "engine/save/SaveError.h"

namespace engine {
namespace {

using Table = std::array<std::array<uint32_t, 256>, 4>;

// Four tables let the loop take four bytes a step ("slicing by four"): a run save is read and
// written whole on every save and load.
constexpr Table MakeTables() {
  Table t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  // Entry t[s][i] is the effect of byte i followed by s zero bytes; each step pushes one more zero
  // byte through table 0, which must therefore be complete first.
  for (uint32_t i = 0; i < 256; ++i)
    for (size_t s = 1; s < 4; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}
constexpr Table kTables = MakeTables();

void Put16(std::string& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Goes from the highest byte down, so the bytes 01 00 at width 2 give 1. The caller must make sure
// that at + width lies inside bytes.
uint64_t Get(std::string_view bytes, size_t at, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

[[noreturn]] void Refuse(const std::string& label, const std::string& why) {
  throw SaveError(SaveError::Kind::Damaged, label + ": damaged save file: " + why);
}

}  // namespace

uint32_t SaveFormat::Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (; n >= 4; n -= 4, p += 4) {
    c ^= static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    // The first byte of the group has three more after it and so uses table 3; the last has none
    // and uses table 0.
    c = kTables[3][c & 0xFF] ^ kTables[2][(c >> 8) & 0xFF] ^ kTables[1][(c >> 16) & 0xFF] ^
        kTables[0][c >> 24];
  }
  // Takes the one to three bytes left over: a 10-byte body makes two steps of four above and two
  // single ones here.
  for (; n > 0; --n, ++p) c = kTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string SaveFormat::Wrap(std::string_view body) {
  std::string out;
  out.reserve(kHeaderSize + body.size());
  out.append(kMagic, sizeof kMagic);
  Put16(out, kVersion);
  Put16(out, 0);  // flags: none defined yet
  Put64(out, body.size());
  Put32(out, Crc32(body));
  out.append(body);
  return out;
}

std::string_view SaveFormat::Unwrap(std::string_view bytes, const std::string& label) {
  if (bytes.empty()) Refuse(label, "the file is empty");
  if (bytes.size() < kHeaderSize)
    Refuse(label, "the file ends inside its header (" + std::to_string(bytes.size()) + " bytes)");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) Refuse(label, "not a save file");
  auto version = Get(bytes, 4, 2);
  if (version != kVersion)
    Refuse(label, "format version " + std::to_string(version) + " (this build reads version " +
                      std::to_string(kVersion) + ")");
  if (auto flags = Get(bytes, 6, 2); flags != 0)
    Refuse(label, "unknown flags " + std::to_string(flags));
  uint64_t length = Get(bytes, 8, 8);
  // Can't wrap below zero, as the size was checked against the header above. Surplus bytes are
  // refused just like missing ones.
  uint64_t present = bytes.size() - kHeaderSize;
  if (length != present)
    Refuse(label, "the header gives " + std::to_string(length) +
                      " bytes of content, the file has " + std::to_string(present) +
                      (length > present ? " (truncated)" : ""));
  std::string_view body = bytes.substr(kHeaderSize);
  // The CRC covers the body alone; the header fields are held to exact values by the comparisons
  // before it.
  if (Get(bytes, 16, 4) != Crc32(body)) Refuse(label, "the check value does not match its content");
  // This is a view into the caller's bytes, which must outlive it.
  return body;
}

}  // namespace engine
