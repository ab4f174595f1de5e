/*
 * Runs AES over Base64 text and defers actions to later frames. AesDecryptorBase64 decodes the
 * text, pads the key, runs RunCipher and checks the result, and AesEncryptorBase64 goes the
 * opposite way without a text check. Their helpers report faults by throwing, and these two
 * methods turn the exception into two log lines and an empty result. Deferred actions become
 * detached engine tasks that are started on the main thread. The debug flag is the only state that
 * changes between calls.
 */
#include "sdk/ZellCommon.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"

namespace game {

namespace {

bool s_debug = false;

PD_RESET_WITH_ENGINE(ZellCommon) { s_debug = false; }

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(const std::string& bytes) {
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Up to three bytes form a 24-bit group that is read out six bits at a time. "M" alone gives
    // 0x4D0000, so indices 19 and 16 and the text "TQ==". The cast to uint8_t keeps a byte above
    // 127 from being sign-extended over the group.
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Strict standard Base64 with padding; throws on anything else.
std::string DecodeBase64(const std::string& text) {
  if (text.size() % 4 != 0) throw std::runtime_error("base64 length is not a multiple of 4");
  std::array<int, 256> value{};
  // The value -1 marks characters outside the alphabet. '=' keeps it too, so padding is accepted
  // only by the branch in the loop below.
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<uint8_t>(kAlphabet[i])] = i;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding may fill only the last two places of the final group. The shift still happens, so
      // the real bits stay aligned: "TQ==" gives 0x4D0000 and, with pad 2, one byte.
      if (c == '=' && last && k >= 2) {
        ++pad;
        n <<= 6;
        continue;
      }
      int v = value[static_cast<uint8_t>(c)];
      // The pad test refuses a letter after padding, as in "TQ=A".
      if (v < 0 || pad > 0) throw std::runtime_error("invalid base64 character");
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out += static_cast<char>((n >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

const EVP_CIPHER* CipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw std::runtime_error("key length " + std::to_string(keyBytes) +
                               " is not 16, 24 or 32 bytes");
  }
}

std::string OpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  // Empties this thread's error queue, so that a leftover entry is not reported as the cause of a
  // later failure.
  ERR_clear_error();
  if (code == 0) return what;
  std::array<char, 256> text{};
  ERR_error_string_n(code, text.data(), text.size());
  return std::string(what) + ": " + text.data();
}

std::string RunCipher(const std::string& input, const std::string& key, bool encrypt) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("no cipher context");
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
    throw std::runtime_error(OpenSslError("cipher set-up failed"));
  // Padding adds 1 to 16 bytes when enciphering, so the output can be longer than the input: 16
  // bytes become 32. The 32 spare bytes cover that.
  std::vector<unsigned char> out(input.size() + 32);
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    throw std::runtime_error(OpenSslError("cipher update failed"));
  // When deciphering, this step checks and strips the padding, so a wrong key usually fails here,
  // as does input that is not a whole number of 16-byte blocks.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw std::runtime_error(OpenSslError(encrypt ? "cipher final failed" : "bad padding"));
  return std::string(reinterpret_cast<const char*>(out.data()),
                     static_cast<size_t>(written + last));
}

bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<uint8_t>(s[i]);
    // The high bits of the lead byte give the number of continuation bytes: 0xC3 >> 5 is 6, so one
    // follows. The value 4 means that the byte cannot start a sequence, as with 0x80.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
    // The length test comes before the loop below, which would otherwise read past the end of a
    // cut-off sequence.
    if (extra == 4 || i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<uint8_t>(s[i + k]) >> 6) != 2) return false;
    i += extra + 1;
  }
  return true;
}

// The action is taken by value so that the coroutine owns it while suspended; a reference could
// dangle by the time it resumes.
engine::Task<void> RunAfterNextFrame(std::function<void()> action) {
  co_await engine::NextFrameAsync();
  action();
}

engine::Task<void> RunAfterDelay(std::function<void()> action, int milliseconds) {
  co_await engine::Delay(milliseconds);
  action();
}

}  // namespace

void ZellCommon::DelayRunActionNext(std::function<void()> action) {
  // On the main thread the routine starts here and so runs in the next frame; from another
  // thread it starts in the frame that takes the post.
  if (engine::MainThread::IsMainThread()) {
    RunAfterNextFrame(std::move(action)).Forget();
    return;
  }
  engine::MainThread::Post(
      [action = std::move(action)]() mutable { RunAfterNextFrame(std::move(action)).Forget(); });
}

void ZellCommon::DelayRunActionDelay(std::function<void()> action, double retryDelay) {
  // The fraction of a millisecond is cut off, so 0.0015 s becomes 1 ms.
  int ms = retryDelay > 0 ? static_cast<int>(retryDelay * 1000.0) : 0;
  // Posts even when called on the main thread, so the delay starts to count only once the post is
  // taken.
  engine::MainThread::Post([action = std::move(action), ms]() mutable {
    RunAfterDelay(std::move(action), ms).Forget();
  });
}

std::function<void()> ZellCommon::WhileAlive(std::weak_ptr<void> owner,
                                             std::function<void()> action) {
  return [owner = std::move(owner), action = std::move(action)] {
    // Only asks whether the owner still exists and does not extend its life while the action runs.
    if (!owner.expired() && action) action();
  };
}

std::string ZellCommon::PadKey(const std::string& key) {
  std::string padded = key;
  // Only short keys grow: "abc" gets 13 zeros, while a 17-byte key stays as it is and is refused
  // by CipherFor.
  if (padded.size() < 16) padded.append(16 - padded.size(), '0');
  return padded;
}

std::optional<std::string> ZellCommon::AesDecryptorBase64(const std::string& decryptStr,
                                                          const std::string& key) {
  try {
    std::string plain = RunCipher(DecodeBase64(decryptStr), PadKey(key), false);
    // A wrong key can by chance leave padding that looks valid, and this check can still catch the
    // resulting garbage.
    if (!IsUtf8(plain)) throw std::runtime_error("the deciphered bytes are not UTF-8");
    return plain;
  } catch (const std::exception& error) {
    engine::Log::Error("aes decryptor error");
    engine::Log::Error(error.what());
    return std::nullopt;
  }
}

std::optional<std::string> ZellCommon::AesEncryptorBase64(const std::string& encryptStr,
                                                          const std::string& key) {
  try {
    return EncodeBase64(RunCipher(encryptStr, PadKey(key), true));
  } catch (const std::exception& error) {
    engine::Log::Error("aes encryptor error");
    engine::Log::Error(error.what());
    return std::nullopt;
  }
}

int64_t ZellCommon::NowTimestamp() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::chrono::sys_seconds ZellCommon::FromTimestamp(int64_t timestamp) {
  return std::chrono::sys_seconds(std::chrono::seconds(timestamp));
}

void ZellCommon::DebugLog(const std::string& log) {
  if (s_debug) engine::Log::Info(log);
}

void ZellCommon::SetDebug(bool debug) { s_debug = debug; }

}  // namespace game
