// The log file of the data folder: opened or refused with the system's reason, rotated when full.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  LogFileTest() { std::filesystem::create_directories(dir.str()); }
  ~LogFileTest() override {
    Log::CloseFile();
    Log::SetQuiet(false);
  }
  testing_support::TempDir dir{"pd-logfile"};
};

TEST_F(LogFileTest, AFileThatCanNotBeOpenedSaysWhyAndTheLinesGoOn) {
  std::filesystem::create_directories(dir / "game.log");  // a folder in the file's place
  std::string why;
  EXPECT_FALSE(Log::OpenFile(dir / "game.log", &why));
  EXPECT_EQ(why, "Is a directory");
  Log::SetQuiet(true);
  Log::StartCapture();
  Log::Info("still playing");
  EXPECT_EQ(Log::StopCapture(), std::vector<std::string>{"still playing"});
}

// A file past the limit at opening, and one that grows past it while lines are written, each
// become the previous file (one kept) and the lines go on in a new one; nothing is lost.
TEST_F(LogFileTest, TheFileIsRotatedAtTheLimitKeepingOnePreviousFile) {
  const std::string path = dir / "game.log";
  std::ofstream(path) << std::string(Log::kRotateBytes, 'o') << "\n";
  std::ofstream(path + ".1") << "oldest\n";
  Log::SetQuiet(true);
  ASSERT_TRUE(Log::OpenFile(path));
  EXPECT_EQ(std::filesystem::file_size(path + ".1"), size_t(Log::kRotateBytes) + 1)
      << "the full file is the previous one, over the oldest";
  Log::Info("first line");
  EXPECT_EQ(Content(path), "first line\n");

  const std::string line(1000, 'x');
  const int lines = int(Log::kRotateBytes / 1001) + 1;
  for (int i = 0; i < lines; ++i) Log::Info(line);
  Log::Info("after the limit");
  Log::CloseFile();
  EXPECT_EQ(Content(path), "after the limit\n");
  const std::string previous = Content(path + ".1");
  EXPECT_EQ(previous.rfind("first line\n", 0), 0u);
  EXPECT_EQ(previous.size(), 11 + size_t(lines) * 1001);
}

}  // namespace
}  // namespace engine
