// A data folder in memory for the save library's tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"

namespace engine::testing {

/// A SaveFolder at "/data" on a MemoryFileLayer, and settings for its files.
class SaveFixture : public ::testing::Test {
 protected:
  SaveFile::Settings At(const std::string& name) const { return {name, &folder}; }
  SaveFile Open(const std::string& name = SaveFile::kDefaultFile) const {
    return SaveFile::Open(At(name));
  }

  MemoryFileLayer disk;
  SaveFolder folder{"/data", disk};
};

}  // namespace engine::testing
