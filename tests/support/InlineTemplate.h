// A template made from inline JSON, for tests that build their content in place.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Template.h"

namespace testing_support {

/// The template of `root` under the name `path`; every loader error fails the test.
inline std::shared_ptr<engine::Template> MakeTemplate(const std::string& path,
                                                      nlohmann::json root) {
  std::vector<std::string> errors;
  auto made = engine::Template::Create(path, std::move(root), errors);
  for (const auto& error : errors) ADD_FAILURE() << error;
  return made;
}

}  // namespace testing_support
