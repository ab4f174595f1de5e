/*
 * Each event becomes an ordered JSON object that is handed to Append, the one place that checks
 * the start flag and writes the file. The flag is shared by the whole file, set by Initialize and
 * cleared by the engine reset, so a new engine run needs its own Initialize before events are
 * kept. The file is opened and closed again for each event, so no stream is held between calls.
 */
#include "sdk/ZellAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFolder.h"

namespace game {

namespace {

bool s_initialized = false;

PD_RESET_WITH_ENGINE(ZellAnalyticsSdk) { s_initialized = false; }

void Append(const nlohmann::ordered_json& line) {
  if (!s_initialized) {
    engine::Log::WarnOnce("analytics: an event before the SDK's start was dropped");
    return;
  }
  try {
    engine::SaveFolder folder = engine::SaveFolder::Default();
    std::filesystem::create_directories(folder.root());
    std::ofstream out(folder.PathOf(ZellAnalyticsSdk::kFileName), std::ios::app);
    // An indent of -1 keeps the object on one line, which the line-per-event format depends on.
    // The replace handler writes U+FFFD for bytes that are not UTF-8, where the default handler
    // would throw and lose the event.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // A file stream does not throw by default, so a failed open shows only in its state. Throwing
    // here leads it to the same warning as a folder error.
    if (!out) throw std::runtime_error("the write failed");
  } catch (const std::exception& e) {
    engine::Log::WarnOnce(std::string("analytics: the event file cannot be written: ") + e.what());
  }
}

// A parameter without a value is skipped, and a repeated key overwrites the earlier value in its
// first position: a=1, b=none, a=2 gives {"a":"2"}.
nlohmann::ordered_json Fields(const std::optional<ZellParams>& fields) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (fields)
    for (const auto& [key, value] : *fields)
      if (value) out[key] = *value;
  return out;
}

}  // namespace

void ZellAnalyticsSdk::Initialize(const std::string& buildVersion) {
  s_initialized = true;
  engine::Log::Info("analytics: started for build " + buildVersion);
}

bool ZellAnalyticsSdk::initialized() { return s_initialized; }

void ZellAnalyticsSdk::DesignEvent(const std::string& name,
                                   const std::optional<ZellParams>& fields) {
  nlohmann::ordered_json line{{"sdk", "analytics"}, {"kind", "design"}, {"name", name}};
  // Without a list the line has no "fields" key at all, while an empty list still writes an empty
  // object.
  if (fields) line["fields"] = Fields(fields);
  Append(line);
}

void ZellAnalyticsSdk::AdEvent(const std::string& action, const std::string& adType,
                               const std::string& placement) {
  Append({{"sdk", "analytics"},
          {"kind", "ad"},
          {"name", action},
          {"fields", {{"adType", adType}, {"network", kMediationName}, {"placement", placement}}}});
}

void ZellAnalyticsSdk::SecondEvent(const std::string& name, const ZellParams& parameters) {
  Append({{"sdk", "second"}, {"kind", "design"}, {"name", name}, {"fields", Fields(parameters)}});
}

}  // namespace game
