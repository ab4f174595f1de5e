// The block cipher of the persistence encoder, with its block size a parameter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

/// Rijndael with a 256-bit key and a block of 128 bits (which is AES-256) or 256 bits, which
/// the encoder uses and which no system library offers. Cipher block chaining with PKCS7
/// padding. A value: the key schedule is made once at construction.
class Rijndael {
 public:
  /// `key` is 32 bytes; `blockBytes` is 16 or 32. Throws std::invalid_argument otherwise.
  Rijndael(const std::vector<uint8_t>& key, int blockBytes);

  static constexpr size_t kBlock128 = 16;
  static constexpr size_t kBlock256 = 32;

  int blockBytes() const { return nb_ * 4; }
  /// One block in place.
  void EncryptBlock(uint8_t* block) const;
  void DecryptBlock(uint8_t* block) const;

  /// CBC over the PKCS7-padded input; `iv` is one block.
  std::vector<uint8_t> EncryptCbc(const std::vector<uint8_t>& plain,
                                  const std::vector<uint8_t>& iv) const;
  /// Throws std::runtime_error when the input is not whole blocks or the padding is wrong (a
  /// wrong key shows as that).
  std::vector<uint8_t> DecryptCbc(const std::vector<uint8_t>& cipher,
                                  const std::vector<uint8_t>& iv) const;

 private:
  void AddRoundKey(uint8_t* state, int round) const;
  void ShiftRows(uint8_t* state, bool inverse) const;

  int nb_;  // columns of a block
  int nr_;  // rounds
  std::vector<uint8_t> roundKeys_;
};

}  // namespace game
