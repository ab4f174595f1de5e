// Small routines the publisher SDK's parts share: later runs on the main thread, the cipher
// routine of the SDK settings, and Unix time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

/// Stateless helpers of the publisher SDK, all static.
class ZellCommon {
 public:
  ZellCommon() = delete;

  /// Runs `action` on the main thread one frame later: in the next frame when called on the main
  /// thread, else one frame after the frame that takes the post. Callable from any thread.
  static void DelayRunActionNext(std::function<void()> action);
  /// Runs `action` on the main thread after `retryDelay` seconds of game time (whole
  /// milliseconds; 0 or less still waits for a later frame). Callable from any thread.
  static void DelayRunActionDelay(std::function<void()> action, double retryDelay);

  /// `action`, made to do nothing once `owner` has gone (for actions that run later on behalf of
  /// an object that may not live to see them).
  static std::function<void()> WhileAlive(std::weak_ptr<void> owner, std::function<void()> action);

  /// Deciphers a Base64 text enciphered with AES-ECB and PKCS7 padding. The key text is
  /// right-padded with "0" to at least 16 characters; its bytes must then be 16, 24 or 32 long.
  /// On any fault logs "aes decryptor error" and the cause (never the key or the text) and gives
  /// none.
  static std::optional<std::string> AesDecryptorBase64(const std::string& decryptStr,
                                                       const std::string& key);
  /// The inverse of AesDecryptorBase64; its error line is "aes encryptor error".
  static std::optional<std::string> AesEncryptorBase64(const std::string& encryptStr,
                                                       const std::string& key);
  /// The key text as the cipher uses it: right-padded with "0" to 16 characters.
  static std::string PadKey(const std::string& key);

  /// The current Unix time in whole seconds.
  static int64_t NowTimestamp();
  /// The UTC moment of a Unix time in seconds.
  static std::chrono::sys_seconds FromTimestamp(int64_t timestamp);

  /// Writes the line to the log only while the SDK's debug flag is set.
  static void DebugLog(const std::string& log);
  static void SetDebug(bool debug);
};

}  // namespace game
