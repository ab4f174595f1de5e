/*
 * Checks which log lines reach the terminal and which reach the log file, and that a repeated
 * notice is written once for each engine. Each test opens a log file in its own temporary folder,
 * writes through the static Log functions and compares the whole text of the file, the terminal or
 * a capture. The file is shared static state of Log, so the fixture closes it after each test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's folder;
    // the removal below clears what an earlier process with the same number left.
    dir_ = std::filesystem::temp_directory_path() / ("pd-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(Log::OpenFile((dir_ / "game.log").string()));
  }
  void TearDown() override {
    // Closed first, so that Log no longer writes to a file whose folder is being deleted.
    Log::CloseFile();
    std::filesystem::remove_all(dir_);
  }
  std::string FileText() const { return ReadFile(dir_ / "game.log"); }
  std::filesystem::path dir_;
};

// With a log file open, the terminal gets only what the user must act on; the file gets it all.
TEST_F(LogTest, TheTerminalGetsOnlyWhatTheUserMustActOn) {
  ::testing::internal::CaptureStderr();
  Log::Info("started");
  Log::Warn("a stand-in is used");
  // The audience overrides what the level would do: this error stays off the terminal, while the
  // warning for the user further down is shown there.
  Log::Write(Log::Level::Error, "a service did not start", Log::Audience::File);
  Log::Error("can't write 'slot0': No space left on device");
  Log::Write(Log::Level::Warning, "sound is off", Log::Audience::User);
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal,
            "error: can't write 'slot0': No space left on device\nwarning: sound is off\n");
  // Read while the log is still open, so lines have to reach the file as they are written and not
  // only on closing.
  EXPECT_EQ(FileText(),
            "started\nwarning: a stand-in is used\nerror: a service did not start\n"
            "error: can't write 'slot0': No space left on device\nwarning: sound is off\n");
}

// A notice asked for every frame is written once in an engine's life, once again in the next
// engine's, and once in a capture.
TEST_F(LogTest, WarnOnceWritesALineOncePerEngine) {
  {
    Engine engine;
    Log::WarnOnce("talent bonuses: not available yet");
    Log::WarnOnce("the guide overlay: not available yet");
    Log::WarnOnce("talent bonuses: not available yet");
  }
  Engine engine;
  Log::WarnOnce("talent bonuses: not available yet");
  EXPECT_EQ(FileText(),
            "warning: talent bonuses: not available yet\n"
            "warning: the guide overlay: not available yet\n"
            "warning: talent bonuses: not available yet\n");
  Log::StartCapture();
  // This engine has already written the notice, yet the capture still gets it: a capture counts
  // its notices anew, and the second call is dropped.
  Log::WarnOnce("talent bonuses: not available yet");
  Log::WarnOnce("talent bonuses: not available yet");
  EXPECT_EQ(Log::StopCapture(),
            std::vector<std::string>{"warning: talent bonuses: not available yet"})
      << "a capture sees the notice once";
}

}  // namespace
}  // namespace engine
