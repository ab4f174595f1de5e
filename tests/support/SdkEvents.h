// The publisher SDK's queued events as a test reads them.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sdk/ZellData.h"

namespace testing_support {

/// One queued event: its name and its parameters as JSON.
struct SdkEvent {
  std::string ev;
  nlohmann::ordered_json value;
  nlohmann::ordered_json record;
};

/// Takes every queued event of the event log off its queue, in order.
inline std::vector<SdkEvent> TakeSdkEvents() {
  std::vector<SdkEvent> out;
  game::ZellData& log = game::ZellData::Instance();
  for (std::string body = log.TakeBatchBody(); !body.empty(); body = log.TakeBatchBody()) {
    const nlohmann::ordered_json batch = nlohmann::ordered_json::parse(body);
    for (const auto& record : batch["__logs__"])
      out.push_back({record.value("ev", ""),
                     nlohmann::ordered_json::parse(record["value"].get<std::string>()), record});
  }
  return out;
}

/// The names of the events, in order.
inline std::vector<std::string> Names(const std::vector<SdkEvent>& events) {
  std::vector<std::string> names;
  for (const SdkEvent& e : events) names.push_back(e.ev);
  return names;
}

}  // namespace testing_support
