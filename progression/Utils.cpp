/*
 * Joins strings in one shared buffer and turns random bytes into decimal identifiers. Joins and
 * identifiers use separate locks, so neither waits for the other.
 */
#include "progression/Utils.h"

#include <random>

namespace game {

std::mutex Utils::m_builderLock;
std::string Utils::m_builder;

// Bytes 8 to 15 play no part. Going down from byte 7 puts byte 0 lowest: bytes 1, 2 and then zeros
// give 2 << 8 | 1 = 513.
int64_t Utils::UIdValue(const uint8_t (&bytes)[16]) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | bytes[i];
  return int64_t(v);
}

std::string Utils::GenerateUId() {
  // Identifiers are not part of the game's seeded draws: they come from the system's source.
  static std::mutex lock;
  // One generator serves all threads, and drawing changes its state, hence the lock around the
  // draws.
  static std::mt19937_64 source{std::random_device{}()};
  uint8_t bytes[16];
  {
    std::lock_guard<std::mutex> guard(lock);
    for (int half = 0; half < 2; ++half) {
      uint64_t r = source();
      for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = uint8_t(r >> (8 * i));
    }
  }
  return std::to_string(UIdValue(bytes));
}

// Takes no lock itself: the overload locks m_builderLock, and std::mutex can't be locked twice by
// one thread.
std::string Utils::combine(const std::vector<std::string>& parts) { return combine("", parts); }

std::string Utils::combine(const std::string& head, const std::vector<std::string>& parts) {
  std::lock_guard<std::mutex> guard(m_builderLock);
  m_builder.clear();
  m_builder += head;
  for (const std::string& p : parts) m_builder += p;
  // The result is copied out before the guard releases the lock.
  return m_builder;
}

std::string Utils::combine(const std::string& head, int number) {
  std::lock_guard<std::mutex> guard(m_builderLock);
  m_builder.clear();
  m_builder += head;
  m_builder += std::to_string(number);
  return m_builder;
}

}  // namespace game
