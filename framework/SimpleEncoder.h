// The persistence encoder: a pass phrase, PBKDF2 and a 256-bit-block cipher.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/IEncoder.h"

namespace game {

/// Encode draws a 32-byte salt and a 32-byte chaining vector from the system's cryptographic
/// random source, derives a 32-byte key from the pass phrase and the salt (PBKDF2 with
/// HMAC-SHA1, 1000 rounds), enciphers the UTF-8 input with Rijndael of a 256-bit block in CBC
/// with PKCS7 padding, and gives the Base64 text of salt, vector and cipher text. Decode undoes
/// it; another pass phrase fails (it shows as wrong padding, nearly always).
class SimpleEncoder final : public IEncoder {
 public:
  static constexpr int Keysize = 256;
  static constexpr int DerivationIterations = 1000;

  std::string Encode(const std::string& input, const std::string& password) override;
  std::string Decode(const std::string& input, const std::string& password) override;

  /// PBKDF2 with HMAC-SHA1 (from the system's crypto library).
  static std::vector<uint8_t> DeriveKey(const std::string& password,
                                        const std::vector<uint8_t>& salt, int iterations,
                                        size_t bytes);
  /// 32 bytes from the cryptographic random source; throws std::runtime_error when it fails.
  static std::vector<uint8_t> Generate256BitsOfRandomEntropy();
};

}  // namespace game
