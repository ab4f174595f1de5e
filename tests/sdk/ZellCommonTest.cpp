/*
 * Checks two sets of helpers: actions put off to a later frame or time, and text enciphered with
 * AES and carried as Base64. The delay tests step the engine by hand, since a delayed action runs
 * only as frames pass. The cipher tests go from a round trip to a published answer and then to bad
 * input, where the result is an empty optional and a logged line.
 */
#include "sdk/ZellCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

using game::ZellCommon;

namespace {

// Finds the text anywhere inside a line; with no lines at all the answer is false.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(ZellCommonLater, APostFromAnotherThreadRunsOneFrameAfterTheFrameThatTakesIt) {
  engine::Engine e;
  uint64_t ranAt = 0;
  bool onMain = false;
  std::thread poster([&] {
    ZellCommon::DelayRunActionNext([&] {
      ranAt = engine::Time::frameCount();
      onMain = engine::MainThread::IsMainThread();
    });
  });
  // The join makes sure the post is waiting before the first frame. That frame takes it and the
  // next one runs it, on the main thread, so ranAt is written and read by the same thread.
  poster.join();
  e.Step(1);
  uint64_t takenAt = engine::Time::frameCount();
  EXPECT_EQ(ranAt, 0u) << "not in the frame that takes the post";
  e.Step(1);
  EXPECT_EQ(ranAt, takenAt + 1);
  EXPECT_TRUE(onMain);
}

TEST(ZellCommonLater, ADelayedActionWaitsItsGameSeconds) {
  engine::Engine e;
  double ranAt = -1;
  ZellCommon::DelayRunActionDelay([&] { ranAt = engine::Time::time(); }, 2.0);
  // At 0.02 s a frame, 99 frames reach 1.98 s, just short of the delay, and three more reach 2.04
  // s.
  e.Step(99);
  EXPECT_LT(ranAt, 0);
  e.Step(3);
  EXPECT_NEAR(ranAt, 2.0, 0.05);
}

TEST(ZellCommonCipher, EnciphersAndDeciphersWithThePaddedKey) {
  engine::Engine e;
  const std::string text = "{\"appName\":\"Pocketdelve \xC3\xA9\"}";
  // The lengths are 10, 16, 24 and 32 bytes: one key that needs padding and the three key sizes of
  // AES.
  for (const std::string key : {"shortkey10", "exactly16charsXY", "twenty-four-characters!!",
                                "thirty-two-characters-long-key!!"}) {
    std::optional<std::string> sealed = ZellCommon::AesEncryptorBase64(text, key);
    ASSERT_TRUE(sealed) << key;
    EXPECT_EQ(ZellCommon::AesDecryptorBase64(*sealed, key), text) << key;
  }
  // Padding adds the character 0 up to 16 bytes: ten characters get six zeros, and sixteen stay as
  // they are.
  EXPECT_EQ(ZellCommon::PadKey("shortkey10"), "shortkey10000000");
  EXPECT_EQ(ZellCommon::PadKey("exactly16charsXY"), "exactly16charsXY");
  // A ten-character key is the same key as its padded form.
  EXPECT_EQ(ZellCommon::AesEncryptorBase64(text, "shortkey10"),
            ZellCommon::AesEncryptorBase64(text, "shortkey10000000"));
}

TEST(ZellCommonCipher, MatchesAKnownAnswer) {
  engine::Engine e;
  // AES-128 of the standard test block under key 2b7e1516..., the first block of ECB; the
  // second block is the padding block of PKCS7 under the same key.
  const std::string key("\x2b\x7e\x15\x16\x28\xae\xd2\xa6\xab\xf7\x15\x88\x09\xcf\x4f\x3c", 16);
  const std::string plain("\x6b\xc1\xbe\xe2\x2e\x40\x9f\x96\xe9\x3d\x7e\x11\x73\x93\x17\x2a", 16);
  std::optional<std::string> sealed = ZellCommon::AesEncryptorBase64(plain, key);
  ASSERT_TRUE(sealed);
  // 3ad77bb40d7a3660a89ecaf32466ef97 as the head of the Base64 text.
  EXPECT_EQ(sealed->substr(0, 20), "Otd7tA16NmConsrzJGbv");
  // A full 16-byte block still gets a whole padding block, so 32 bytes become 11 Base64 groups of
  // 4. The 20 characters compared above cover 15 bytes, all from the first block.
  EXPECT_EQ(sealed->size(), 44u) << "two blocks";
}

TEST(ZellCommonCipher, BadInputGivesNoneWithTheErrorLineAndNeverTheKey) {
  engine::Engine e;
  std::optional<std::string> sealed = ZellCommon::AesEncryptorBase64("hidden settings", "k3y");
  ASSERT_TRUE(sealed);
  struct Case {
    const char* name;
    std::string text;
    std::string key;
  };
  // QUJD is valid Base64 but decodes to 3 bytes, not a multiple of the 16-byte block. A key of 17
  // bytes is too long to pad to 16 and is no AES size.
  const Case cases[] = {
      {"not Base64", "this is not base64!", "k3y"},
      {"bad length", "QUJD", "k3y"},
      {"wrong key", *sealed, "other"},
      {"key of 17 bytes", *sealed, "seventeen-chars!!"},
  };
  for (const Case& c : cases) {
    engine::Log::StartCapture();
    EXPECT_FALSE(ZellCommon::AesDecryptorBase64(c.text, c.key)) << c.name;
    std::vector<std::string> lines = engine::Log::StopCapture();
    // This line must be found, so the two checks for absent text below cannot pass on an empty
    // capture.
    EXPECT_TRUE(Logged(lines, "aes decryptor error")) << c.name;
    EXPECT_FALSE(Logged(lines, c.key)) << c.name;
    EXPECT_FALSE(Logged(lines, "hidden settings")) << c.name;
  }
}

}  // namespace
