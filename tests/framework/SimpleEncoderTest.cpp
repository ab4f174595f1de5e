/*
 * Checks the encryption from the bottom up: key derivation and block cipher against known answers,
 * chaining and padding against OpenSSL, then SimpleEncoder as a whole. Fixed byte sequences serve
 * as keys, vectors and texts in the cipher tests, which makes their results repeatable.
 * SimpleEncoder draws a new salt and vector for every text, so it's tested by layout and round
 * trip instead of by exact output.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/DataConverter.h"
#include "framework/Rijndael.h"
#include "framework/SimpleEncoder.h"

using game::Rijndael;
using game::SimpleEncoder;

namespace {

// Takes two digits at a time and drops an odd last one, so "abc" gives the single byte 0xab.
// Adding to i, instead of subtracting from the size, keeps the empty text from wrapping around.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    // High half first: 0xc5 gives 12, then 5, and so "c5". The lower-case digits matter, as the
    // results are compared as text.
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Counts up from the given byte and wraps after 255, so 250 with eight bytes ends in 255, 0, 1.
std::vector<uint8_t> Sequence(size_t n, uint8_t from = 0) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(from + i);
  return out;
}

TEST(SimpleEncoder, DerivesKeysAsThePublishedHmacSha1Vectors) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    size_t bytes;
    const char* key;
  };
  // RFC 6070.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
  };
  // HMAC-SHA1 yields 20 bytes at a time, so the case asking for 25 also covers a second block cut
  // short.
  for (const Case& c : cases) {
    std::string salt = c.salt;
    EXPECT_EQ(
        ToHex(SimpleEncoder::DeriveKey(c.password, std::vector<uint8_t>(salt.begin(), salt.end()),
                                       c.iterations, c.bytes)),
        c.key)
        << c.password << " x" << c.iterations;
  }
}

TEST(SimpleEncoder, TheCipherWithA128BitBlockIsTheStandardOne) {
  // FIPS-197, appendix C.3 (a 256-bit key).
  Rijndael aes(Sequence(32), 16);
  std::vector<uint8_t> block = Hex("00112233445566778899aabbccddeeff");
  // The block is changed in place, so decrypting the same buffer must bring back the first value.
  aes.EncryptBlock(block.data());
  EXPECT_EQ(ToHex(block), "8ea2b7ca516745bfeafc49904b496089");
  aes.DecryptBlock(block.data());
  EXPECT_EQ(ToHex(block), "00112233445566778899aabbccddeeff");

  // Chaining and padding against the system library's AES-256-CBC, for lengths around a block.
  const std::vector<uint8_t> key = Sequence(32, 7);
  const std::vector<uint8_t> iv = Sequence(16, 99);
  // Padding adds at least one byte, so a full block gains another: 15 bytes become 16, but 16
  // become 32, and none at all still gives 16.
  for (size_t length : {0u, 1u, 15u, 16u, 17u, 47u}) {
    std::vector<uint8_t> plain = Sequence(length, 3);
    // Padding adds at most one block, so this is enough room before the resize below.
    std::vector<uint8_t> expected(length + 16);
    int n = 0, tail = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    EVP_EncryptUpdate(ctx, expected.data(), &n, plain.data(), static_cast<int>(plain.size()));
    // Writes behind the n bytes already produced. For 17 bytes the update gives the first 16 and
    // this call the padded rest, 32 in all.
    EVP_EncryptFinal_ex(ctx, expected.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    expected.resize(static_cast<size_t>(n + tail));
    Rijndael ours(key, 16);
    EXPECT_EQ(ours.EncryptCbc(plain, iv), expected) << length << " bytes";
    EXPECT_EQ(ours.DecryptCbc(expected, iv), plain) << length << " bytes";
  }
}

TEST(SimpleEncoder, TheCipherWithA256BitBlockGivesTheKnownAnswers) {
  struct Case {
    std::vector<uint8_t> key;
    std::vector<uint8_t> plain;
    const char* cipher;
  };
  // Rijndael with a 256-bit block and key, as an independent implementation gives them.
  const Case cases[] = {
      {std::vector<uint8_t>(32, 0), std::vector<uint8_t>(32, 0),
       "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
      {Sequence(32), Sequence(32),
       "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
  };
  for (const Case& c : cases) {
    Rijndael wide(c.key, 32);
    std::vector<uint8_t> block = c.plain;
    wide.EncryptBlock(block.data());
    EXPECT_EQ(ToHex(block), c.cipher);
    wide.DecryptBlock(block.data());
    EXPECT_EQ(block, c.plain);
  }
}

TEST(SimpleEncoder, TheCipherWithA256BitBlockChainsWholeBlocksAndRefusesAWrongKey) {
  const std::vector<uint8_t> iv = Sequence(32, 50);
  Rijndael wide(Sequence(32), 32);
  Rijndael narrow(Sequence(32), 16);
  std::vector<uint8_t> block = Sequence(32);
  std::vector<uint8_t> twoNarrow = block;
  wide.EncryptBlock(block.data());
  narrow.EncryptBlock(twoNarrow.data());
  narrow.EncryptBlock(twoNarrow.data() + 16);
  // Guards against building the wide block from two runs of the narrow cipher, which would still
  // pass a round trip.
  EXPECT_NE(block, twoNarrow) << "a 256-bit block is not two 128-bit ones";
  wide.DecryptBlock(block.data());
  EXPECT_EQ(block, Sequence(32));

  std::vector<uint8_t> plain = Sequence(40);
  std::vector<uint8_t> cipher = wide.EncryptCbc(plain, iv);
  // 40 bytes fill one block and part of a second, hence 64; with 16-byte blocks it would be 48.
  EXPECT_EQ(cipher.size(), 64u) << "padded to whole 32-byte blocks";
  EXPECT_EQ(wide.DecryptCbc(cipher, iv), plain);
  // Key, vector and text are all fixed, so this refusal comes out the same in each run.
  EXPECT_THROW(Rijndael(Sequence(32, 1), 32).DecryptCbc(cipher, iv), std::runtime_error);
}

TEST(SimpleEncoder, EncodesSaltVectorAndCipherTextAndNeedsTheSamePassPhrase) {
  SimpleEncoder encoder;
  const std::string input = "{\"Sound\":true,\"Music\":false}";
  const std::string text = encoder.Encode(input, "first pass");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(game::DataConverter::FromBase64(text, bytes));
  // Salt, vector and at least one block. The input has 28 characters, which padding brings to 32.
  EXPECT_GE(bytes.size(), 32u + 32u + 32u);
  EXPECT_EQ(bytes.size() % 32, 0u) << "32 + 32 + 32k bytes";
  // Salt and vector travel inside the text, so the pass phrase is all the caller has to supply.
  EXPECT_EQ(encoder.Decode(text, "first pass"), input);
  EXPECT_NE(encoder.Encode(input, "first pass"), text) << "a fresh salt and vector each time";
  EXPECT_THROW(encoder.Decode(text, "other pass"), std::runtime_error);
  EXPECT_THROW(encoder.Decode("not base64 !", "first pass"), std::runtime_error);
}

}  // namespace
