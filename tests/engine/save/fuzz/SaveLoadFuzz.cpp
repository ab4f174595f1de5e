// A libFuzzer target over the save loader: no input may crash or hang it, and whatever it accepts
// must commit and load back unchanged.
//
// The first byte picks what the rest is: even, the bytes of a whole file (so the header checks
// are fuzzed); odd, a body that gets a valid header (so the JSON and kind checks are reached,
// which a check value would otherwise guard).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFormat.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

// Reads a key as several kinds: one of them is its own, the others must be refused cleanly.
void ReadEveryWay(const engine::SaveFile& file, const std::string& key) {
  auto attempt = [](auto read) {
    try {
      read();
    } catch (const engine::SaveError& e) {
      Require(e.kind() == engine::SaveError::Kind::WrongType);
    }
  };
  attempt([&] { file.Get<int32_t>(key, 0); });
  attempt([&] { file.Get<uint64_t>(key, 0); });
  attempt([&] { file.Get<float>(key, 0.0f); });
  attempt([&] { file.Get<std::string>(key, ""); });
  attempt([&] { file.Get<engine::Vec3>(key, {}); });
  attempt([&] { file.Get<engine::Random::State>(key, {}); });
  attempt([&] { file.Get<std::vector<std::string>>(key, {}); });
  attempt([&] { file.Get<std::map<int32_t, int64_t>>(key, {}); });
  attempt([&] {
    nlohmann::ordered_json j;
    file.GetJson(key, j);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = (data[0] & 1) ? engine::SaveFormat::Wrap(rest) : std::string(rest);
  try {
    engine::SaveFile file = engine::SaveFile::Parse(bytes, "fuzz.sav");
    for (const std::string& key : file.Keys()) ReadEveryWay(file, key);
    const std::string again = file.Serialize();
    Require(engine::SaveFile::Parse(again, "fuzz.sav").Serialize() == again);
  } catch (const engine::SaveError& e) {
    Require(e.kind() == engine::SaveError::Kind::Damaged);
  }
  return 0;
}
