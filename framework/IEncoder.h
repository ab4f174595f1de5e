// How persistence enciphers a stored text.
#pragma once

#include <string>

namespace game {

/// Text to enciphered text and back, under a pass phrase.
class IEncoder {
 public:
  virtual ~IEncoder() = default;
  virtual std::string Encode(const std::string& input, const std::string& password) = 0;
  /// Throws std::runtime_error when the input is not an enciphered text or the pass phrase is
  /// not the one it was made with.
  virtual std::string Decode(const std::string& input, const std::string& password) = 0;
};

}  // namespace game
