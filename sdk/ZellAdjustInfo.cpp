/*
 * Turns the attribution record into JSON text and back, with the same five keys in both
 * directions.
 */
#include "sdk/ZellAdjustInfo.h"

#include <nlohmann/json.hpp>

namespace game {

std::string ZellAdjustInfo::ToJson() const {
  // The ordered type keeps the keys as listed; the plain one would sort them.
  nlohmann::ordered_json out{{"adid", adid},
                             {"network", network},
                             {"campaign", campaign},
                             {"adgroup", adgroup},
                             {"createive", createive}};
  // Invalid UTF-8 is replaced instead of making dump throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ZellAdjustInfo> ZellAdjustInfo::FromJson(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  ZellAdjustInfo info;
  for (auto [key, field] : {std::pair{"adid", &info.adid},
                            {"network", &info.network},
                            {"campaign", &info.campaign},
                            {"adgroup", &info.adgroup},
                            {"createive", &info.createive}}) {
    auto it = json.find(key);
    // Null counts as missing, but another kind, such as a number, rejects the whole record.
    if (it == json.end() || it->is_null()) continue;
    if (!it->is_string()) return std::nullopt;
    *field = it->get<std::string>();
  }
  return info;
}

}  // namespace game
