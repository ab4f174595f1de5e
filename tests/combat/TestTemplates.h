// Templates written inline by the enemy tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Template.h"

namespace combat_test {

/// A template named `name` with the given body (components, children); loader errors fail the
/// test.
inline std::shared_ptr<engine::Template> MakeTemplate(const std::string& name,
                                                      nlohmann::json body) {
  body["name"] = name;
  std::vector<std::string> errors;
  auto made = engine::Template::Create("test/" + name + ".json", body, errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return made;
}

}  // namespace combat_test
