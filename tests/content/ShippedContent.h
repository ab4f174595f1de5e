// The engine options of the content tests: the shipped content folder and the build's pictures.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"

namespace content_test {

inline engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  // The placeholder pictures the templates name are made by the build, outside content/.
  if (const char* generated = std::getenv("PD_GENERATED_CONTENT_DIR"))
    o.generatedContentDir = generated;
  return o;
}

}  // namespace content_test
