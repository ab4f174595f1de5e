// Comparing a rendered picture with a stored reference PNG, shared by every test of renders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"

namespace engine::test {

/// One 8-bit channel of a packed pixel (0 red, 1 green, 2 blue, 3 alpha).
inline uint32_t Channel(uint32_t p, int i) { return (p >> (8 * i)) & 0xff; }

/// Compares `actual` with the PNG at `path` within `tolerance` per channel; on a mismatch the
/// picture of this run is written to the temporary folder and named in the failure.
/// PD_UPDATE_REFERENCES=1 rewrites the reference instead.
inline void ExpectMatchesReference(const Texture& actual, const std::string& path,
                                   int tolerance = 2) {
  const char* update = std::getenv("PD_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(SavePng(actual, path));
    std::cout << "reference rewritten: " << path << "\n";
    return;
  }
  std::string error;
  auto expected = LoadPng(path, &error);
  ASSERT_TRUE(expected) << error << " (run with PD_UPDATE_REFERENCES=1 to create it)";
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);
  int bad = 0, worst = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    for (int c = 0; c < 4; ++c) {
      int d = std::abs(int(Channel(actual.pixels[i], c)) - int(Channel(expected->pixels[i], c)));
      worst = std::max(worst, d);
      if (d > tolerance) {
        ++bad;
        break;
      }
    }
  if (bad) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::string out = (std::filesystem::temp_directory_path() / ("actual-" + name)).string();
    SavePng(actual, out);
    ADD_FAILURE() << bad << " pixels differ from " << path << " (worst channel difference " << worst
                  << "); this run's picture is " << out;
  }
}

}  // namespace engine::test
