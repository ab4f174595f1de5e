// Reads the compact byte format of the configuration tables, front to back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// A read position over the bytes of one table file. Values are stored back to back without
/// alignment or tags: compact integers (1 to 5 bytes for 32 bits, 1 to 9 for 64), little-endian
/// floats, one-byte bools and length-prefixed strings. Every read that would pass the end throws
/// TableError with the file's name and the offset of the value that didn't fit; a failed read
/// leaves the position where the value started. Made by the table loader for one file and dropped
/// once its table is read.
class ByteBuf {
 public:
  ByteBuf(std::string fileName, std::vector<uint8_t> bytes);

  /// The bytes of a whole table file as the table compiler seals them: the table, then its
  /// length and the CRC-32 of the table and length (four bytes each, little-endian). Throws
  /// TableError naming the file when the seal is missing or does not match, so a damaged file is
  /// refused before any of its values is read; otherwise a buffer over the table alone.
  static ByteBuf OfTableFile(std::string fileName, std::vector<uint8_t> fileBytes);
  /// The bytes of the seal at a table file's end.
  static constexpr size_t kSealSize = 8;

  /// The compact unsigned 32-bit integer, also the form of sizes and enumerations.
  uint32_t ReadUint();
  /// A signed 32-bit integer: the same bits as ReadUint.
  int32_t ReadInt();
  /// The compact 64-bit integer.
  uint64_t ReadUlong();
  int64_t ReadLong();
  float ReadFloat();
  /// Any byte but 0 is true.
  bool ReadBool();
  /// A compact length then that many bytes of UTF-8; a length of 0, or one that is negative as a
  /// signed value, is the empty string. A length past the bytes left is refused.
  std::string ReadString();
  /// The row count of a table. Each row takes at least one byte, so a count above the bytes left
  /// can't be right and is refused before any row is read.
  uint32_t ReadSize();

  size_t Position() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  const std::string& FileName() const { return fileName_; }
  /// Throws TableError for this file at the given offset.
  [[noreturn]] void Fail(size_t offset, const std::string& what) const;

 private:
  /// The next byte of a value of `width` bytes that began at `start`; throws when the file ends.
  uint8_t Next(size_t start, size_t width, const char* kind);
  /// The `count` bytes after the first one of a compact value, most significant first.
  uint64_t Tail(size_t start, size_t count, const char* kind);

  std::string fileName_;
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace game
