/*
 * Turns text into a self-contained Base64 string under a pass phrase, and back. Encode lays out
 * salt, chaining vector and cipher text in that order; Decode cuts the bytes at the same offsets
 * and derives the key again from the salt it finds. Both must keep the layout, the round count and
 * the key size in step, or stored texts stop decoding.
 */
#include "framework/SimpleEncoder.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "framework/DataConverter.h"
#include "framework/Rijndael.h"

namespace game {

namespace {
constexpr size_t kPartBytes = Rijndael::kBlock256;
}  // namespace

std::vector<uint8_t> SimpleEncoder::DeriveKey(const std::string& password,
                                              const std::vector<uint8_t>& salt, int iterations,
                                              size_t bytes) {
  std::vector<uint8_t> key(bytes);
  // The lengths are passed explicitly, so a zero byte inside the pass phrase doesn't end it.
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, static_cast<int>(bytes),
                             key.data()) != 1)
    throw std::runtime_error("the key derivation failed");
  return key;
}

std::vector<uint8_t> SimpleEncoder::Generate256BitsOfRandomEntropy() {
  std::vector<uint8_t> bytes(32);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("the cryptographic random source failed");
  return bytes;
}

std::string SimpleEncoder::Encode(const std::string& input, const std::string& password) {
  // Salt and vector are drawn anew on each call, so encoding the same input twice gives different
  // texts.
  std::vector<uint8_t> salt = Generate256BitsOfRandomEntropy();
  std::vector<uint8_t> iv = Generate256BitsOfRandomEntropy();
  Rijndael cipher(DeriveKey(password, salt, DerivationIterations, Keysize / 8), 32);
  std::vector<uint8_t> body =
      cipher.EncryptCbc(std::vector<uint8_t>(input.begin(), input.end()), iv);
  std::vector<uint8_t> out = salt;
  out.insert(out.end(), iv.begin(), iv.end());
  out.insert(out.end(), body.begin(), body.end());
  return DataConverter::ToBase64(out);
}

std::string SimpleEncoder::Decode(const std::string& input, const std::string& password) {
  std::vector<uint8_t> bytes;
  if (!DataConverter::FromBase64(input, bytes)) throw std::runtime_error("not Base64 text");
  // Three parts are the least Encode makes, as padding gives even an empty input one cipher block:
  // 32 + 32 + 32 = 96 bytes.
  if (bytes.size() < kPartBytes * 3 || bytes.size() % kPartBytes != 0)
    throw std::runtime_error("too short or not whole blocks for an enciphered text");
  std::vector<uint8_t> salt(bytes.begin(), bytes.begin() + kPartBytes);
  std::vector<uint8_t> iv(bytes.begin() + kPartBytes, bytes.begin() + 2 * kPartBytes);
  std::vector<uint8_t> body(bytes.begin() + 2 * kPartBytes, bytes.end());
  Rijndael cipher(DeriveKey(password, salt, DerivationIterations, Keysize / 8), 32);
  std::vector<uint8_t> plain = cipher.DecryptCbc(body, iv);
  return std::string(plain.begin(), plain.end());
}

}  // namespace game
