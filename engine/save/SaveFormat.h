// The envelope of a save file: a fixed header that lets a damaged or truncated file be refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The header of every save file (the layout is written out at the top of SaveFile.h): magic,
/// format version, flags, body length and the body's CRC-32. Stateless.
class SaveFormat {
 public:
  static constexpr char kMagic[4] = {'P', 'D', 'S', 'V'};
  static constexpr uint16_t kVersion = 1;
  static constexpr size_t kHeaderSize = 20;

  /// The header followed by the body.
  static std::string Wrap(std::string_view body);
  /// The body of a whole file's bytes. Throws SaveError(Damaged) naming `label` when the bytes
  /// are not a complete, unchanged file of a version this build reads.
  static std::string_view Unwrap(std::string_view bytes, const std::string& label);
  /// CRC-32 (the polynomial of zip and PNG, reflected, 0xEDB88320).
  static uint32_t Crc32(std::string_view bytes);
};

}  // namespace engine
