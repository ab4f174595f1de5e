// Text joining shared by every thread, and fresh unique ids.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace game {

/// The joiner keeps one shared buffer; every join takes the lock, so callers on several threads
/// each get their own whole result.
class Utils {
 public:
  /// A new random 128-bit identifier, its first 8 bytes read as a little-endian signed 64-bit
  /// integer, as decimal text.
  static std::string GenerateUId();
  /// The 64-bit value of a 16-byte identifier as GenerateUId reads it.
  static int64_t UIdValue(const uint8_t (&bytes)[16]);

  static std::string combine(const std::vector<std::string>& parts);
  static std::string combine(const std::string& head, const std::vector<std::string>& parts);
  static std::string combine(const std::string& head, int number);

 private:
  static std::mutex m_builderLock;
  static std::string m_builder;
};

}  // namespace game
