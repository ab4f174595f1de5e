/*
 * Decodes one table's bytes front to back, after checking the seal when the bytes are a whole
 * file. Integers, floats and bools take their bytes through Next, which guards the end and
 * advances the one shared position; string text is copied in one piece after its own length check.
 * Nothing in the bytes marks a value's type, so the caller must read values in the order they were
 * written.
 */
#include "app/ByteBuf.h"

#include <bit>
#include <string_view>
#include <utility>

#include "app/TableError.h"
#include "engine/save/SaveFormat.h"

namespace game {

ByteBuf::ByteBuf(std::string fileName, std::vector<uint8_t> bytes)
    : fileName_(std::move(fileName)), bytes_(std::move(bytes)) {}

ByteBuf ByteBuf::OfTableFile(std::string fileName, std::vector<uint8_t> fileBytes) {
  const size_t size = fileBytes.size();
  if (size < kSealSize)
    throw TableError(fileName, 0,
                     "the file is " + std::to_string(size) +
                         " bytes, too short for its length and check value: the file is damaged");
  const auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(fileBytes[at + i]) << (8 * i);
    return value;
  };
  // Can't wrap below zero, thanks to the size check above. A 12-byte file has 4 table bytes, its
  // length at offset 4 and its check value at offset 8.
  const size_t tableSize = size - kSealSize;
  const uint32_t length = word(tableSize);
  if (length != tableSize)
    throw TableError(fileName, tableSize,
                     "the file holds " + std::to_string(tableSize) + " table bytes where its " +
                         "length says " + std::to_string(length) + ": the file is damaged");
  // The sum covers the table and the length after it, but not the check value itself.
  const uint32_t check = engine::SaveFormat::Crc32(
      std::string_view(reinterpret_cast<const char*>(fileBytes.data()), tableSize + 4));
  if (check != word(tableSize + 4))
    throw TableError(fileName, tableSize + 4,
                     "the check value does not match: the file is damaged");
  // Dropping the seal makes Remaining count table bytes only, so no read can run into the seal.
  fileBytes.resize(tableSize);
  return ByteBuf(std::move(fileName), std::move(fileBytes));
}

void ByteBuf::Fail(size_t offset, const std::string& what) const {
  throw TableError(fileName_, offset, what);
}

uint8_t ByteBuf::Next(size_t start, size_t width, const char* kind) {
  if (pos_ >= bytes_.size()) {
    // Earlier bytes of this value may already be consumed, so the position goes back to its first
    // one.
    pos_ = start;
    Fail(start, "the file ends inside a " + std::to_string(width) + "-byte " + kind);
  }
  return bytes_[pos_++];
}

uint64_t ByteBuf::Tail(size_t start, size_t count, const char* kind) {
  uint64_t value = 0;
  // The width passed on is count + 1 because error messages count the first byte too.
  for (size_t i = 0; i < count; ++i) value = value << 8 | Next(start, count + 1, kind);
  return value;
}

uint32_t ByteBuf::ReadUint() {
  const size_t start = pos_;
  const char* kind = "integer";
  const uint32_t h = Next(start, 1, kind);
  if (h < 0x80) return h;
  // The bytes 0x81 0x02 give 1 << 8 | 2 = 258; two bytes reach up to 16383.
  if (h < 0xC0) return (h & 0x3F) << 8 | static_cast<uint32_t>(Tail(start, 1, kind));
  if (h < 0xE0) return (h & 0x1F) << 16 | static_cast<uint32_t>(Tail(start, 2, kind));
  if (h < 0xF0) return (h & 0x0F) << 24 | static_cast<uint32_t>(Tail(start, 3, kind));
  // The low bits of a first byte of 0xF0 and up carry nothing: all 32 bits follow it.
  return static_cast<uint32_t>(Tail(start, 4, kind));
}

int32_t ByteBuf::ReadInt() { return static_cast<int32_t>(ReadUint()); }

uint64_t ByteBuf::ReadUlong() {
  const size_t start = pos_;
  const char* kind = "long integer";
  const uint64_t h = Next(start, 1, kind);
  if (h < 0x80) return h;
  if (h < 0xC0) return (h & 0x3F) << 8 | Tail(start, 1, kind);
  if (h < 0xE0) return (h & 0x1F) << 16 | Tail(start, 2, kind);
  if (h < 0xF0) return (h & 0x0F) << 24 | Tail(start, 3, kind);
  // The shifts from here on need h to be 64 bits wide; shifting a 32-bit value this far is
  // undefined.
  if (h < 0xF8) return (h & 0x07) << 32 | Tail(start, 4, kind);
  if (h < 0xFC) return (h & 0x03) << 40 | Tail(start, 5, kind);
  if (h < 0xFE) return (h & 0x01) << 48 | Tail(start, 6, kind);
  if (h == 0xFE) return Tail(start, 7, kind);
  return Tail(start, 8, kind);
}

int64_t ByteBuf::ReadLong() { return static_cast<int64_t>(ReadUlong()); }

float ByteBuf::ReadFloat() {
  const size_t start = pos_;
  uint32_t bits = 0;
  // Least significant byte first, the reverse of the order in Tail.
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(Next(start, 4, "float")) << (8 * i);
  return std::bit_cast<float>(bits);
}

bool ByteBuf::ReadBool() { return Next(pos_, 1, "bool") != 0; }

std::string ByteBuf::ReadString() {
  const size_t start = pos_;
  const uint32_t length = ReadUint();
  // Tested before the bounds check, so a length with its top bit set yields an empty string
  // instead of an error; the length's own bytes stay consumed.
  if (static_cast<int32_t>(length) <= 0) return {};
  if (length > Remaining()) {
    const size_t left = Remaining();
    // Back to the length prefix, not to the text after it.
    pos_ = start;
    Fail(start, "string length " + std::to_string(length) + " is past the end of the file (" +
                    std::to_string(left) + " bytes left)");
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

uint32_t ByteBuf::ReadSize() {
  const size_t start = pos_;
  const uint32_t size = ReadUint();
  if (size > Remaining()) {
    const size_t left = Remaining();
    pos_ = start;
    Fail(start, "row count " + std::to_string(size) + " is past the end of the file (" +
                    std::to_string(left) + " bytes left)");
  }
  return size;
}

}  // namespace game
