// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

/// Named after the prefix, the run's seed and the running test, so tests running side by side
/// never share one; emptied when made, removed when destroyed.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) {
    const auto* unit = ::testing::UnitTest::GetInstance();
    path_ =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(unit->random_seed()) + "-" +
         unit->current_test_info()->test_suite_name() + "-" + unit->current_test_info()->name());
    std::filesystem::remove_all(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
