// Commits on the real disk, seen through the system calls: their order, a leftover temporary, and
// what each failing call leaves behind and tells.
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SystemCalls.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

/// Passes every call to the system and writes down each one that changes the disk, with paths
/// relative to the data folder ("." for the folder itself). One call can be made to fail.
class RecordingCalls final : public SystemCalls {
 public:
  explicit RecordingCalls(std::string root) : root_(std::move(root)) {}

  /// Makes `call` ("create", "write", "fsync", "close", "rename", "open folder") on `path` fail
  /// with `code`, every time.
  void FailOn(std::string call, std::string path, int code) {
    failCall_ = std::move(call);
    failPath_ = std::move(path);
    failCode_ = code;
  }
  const std::vector<std::string>& calls() const { return calls_; }

  int Open(const char* path, int flags, mode_t mode) override {
    const std::string rel = Relative(path);
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    const char* call = (flags & O_DIRECTORY) ? "open folder" : writes ? "create" : nullptr;
    if (call && Fails(call, rel)) return -1;
    const int fd = SystemCalls::Open(path, flags, mode);
    if (fd >= 0) open_[fd] = rel;
    if (call) Note(std::string(call) + " " + rel + ((flags & O_TRUNC) ? " emptied" : ""));
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (Fails("write", open_[fd])) return -1;
    // Several writes in a row to one file are one step of the commit.
    const std::string line = "write " + open_[fd];
    if (calls_.empty() || calls_.back() != line) Note(line);
    return SystemCalls::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    if (Fails("fsync", open_[fd])) return -1;
    Note("fsync " + open_[fd]);
    return SystemCalls::Fsync(fd);
  }
  int Close(int fd) override {
    const std::string rel = open_[fd];
    open_.erase(fd);
    const int result = SystemCalls::Close(fd);
    if (Fails("close", rel)) return -1;
    return result;
  }
  int Rename(const char* from, const char* to) override {
    if (Fails("rename", Relative(from))) return -1;
    Note("rename " + Relative(from) + " " + Relative(to));
    return SystemCalls::Rename(from, to);
  }

 private:
  std::string Relative(const std::string& path) const {
    if (path == root_) return ".";
    return path.rfind(root_ + "/", 0) == 0 ? path.substr(root_.size() + 1) : path;
  }
  bool Fails(const std::string& call, const std::string& path) {
    if (call != failCall_ || path != failPath_) return false;
    errno = failCode_;
    return true;
  }
  void Note(std::string line) { calls_.push_back(std::move(line)); }

  std::string root_;
  std::map<int, std::string> open_;
  std::vector<std::string> calls_;
  std::string failCall_, failPath_;
  int failCode_ = 0;
};

class DiskLayerTest : public ::testing::Test {
 protected:
  DiskLayerTest() { std::filesystem::create_directories(dir.str()); }

  void Commit(int version) {
    SaveFile file = SaveFile::Create({"kvb.sav", &folder});
    file.Set("version", version);
    file.Commit();
  }
  int VersionOnDisk() const { return SaveFile::Open({"kvb.sav", &folder}).Get("version", 0); }
  void PutBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  testing_support::TempDir dir{"pd-disklayer"};
  RecordingCalls calls{dir.str()};
  std::unique_ptr<FileLayer> disk = FileLayer::OnSystemCalls(calls);
  SaveFolder folder{dir.str(), *disk};
};

TEST_F(DiskLayerTest, ACommitWritesSyncsRenamesThenSyncsTheFolder) {
  Commit(1);
  EXPECT_EQ(calls.calls(), (std::vector<std::string>{
                               "create kvb.sav.tmp emptied",
                               "write kvb.sav.tmp",
                               "fsync kvb.sav.tmp",
                               "rename kvb.sav.tmp kvb.sav",
                               "open folder .",
                               "fsync .",
                           }));
  EXPECT_EQ(VersionOnDisk(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "kvb.sav.tmp"));
}

// A crash can leave a temporary longer than the next document: none of its tail may stay.
TEST_F(DiskLayerTest, ACommitOverALongerLeftoverTemporaryReadsBackWhole) {
  Commit(1);
  PutBytes("kvb.sav.tmp", std::string(64 * 1024, 'x'));
  Commit(2);
  EXPECT_EQ(VersionOnDisk(), 2);
  EXPECT_EQ(std::filesystem::file_size(dir / "kvb.sav"),
            SaveFile::Open({"kvb.sav", &folder}).Serialize().size());
}

// A folder where the temporary goes (left by hand or by a tool) is kept under another name.
TEST_F(DiskLayerTest, AFolderHoldingTheTemporaryNameIsMovedAsideAndTheSaveGoesOn) {
  std::filesystem::create_directories(dir / "kvb.sav.tmp");
  PutBytes("kvb.sav.tmp/inside", "kept");
  Log::SetQuiet(true);
  Log::StartCapture();
  Commit(3);
  const std::vector<std::string> lines = Log::StopCapture();
  Log::SetQuiet(false);
  EXPECT_EQ(VersionOnDisk(), 3);
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.str()))
    if (entry.is_directory()) aside.push_back(entry.path().filename().string());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].rfind("kvb.sav.tmp.aside-", 0), 0u) << aside[0];
  std::ifstream kept(dir / (aside[0] + "/inside"));
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("moved aside as"), std::string::npos) << lines.back();
}

struct FaultCase {
  const char* name;
  const char* call;
  const char* path;
  int code;
  bool saved;     // the commit reports success and the new file is the one read back
  bool diskFull;  // what the player is told: the disk is full (else: it could not be written)
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class DiskFaultTest : public DiskLayerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DiskFaultTest, AFailingCallKeepsTheLastSaveAndNamesItsCause) {
  const FaultCase& c = GetParam();
  Commit(1);
  calls.FailOn(c.call, c.path, c.code);
  Log::SetQuiet(true);
  Log::StartCapture();
  bool saved = true;
  try {
    Commit(2);
  } catch (const SaveError& e) {
    saved = false;
    EXPECT_EQ(e.kind(), SaveError::Kind::Io);
    EXPECT_EQ(e.code(), c.code);
    EXPECT_EQ(e.diskFull(), c.diskFull);
    EXPECT_NE(std::string(e.what()).find("kvb.sav"), std::string::npos) << e.what();
  }
  const std::vector<std::string> lines = Log::StopCapture();
  Log::SetQuiet(false);
  EXPECT_EQ(saved, c.saved);
  EXPECT_EQ(VersionOnDisk(), c.saved ? 2 : 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "kvb.sav.tmp")) << "no temporary stays";
  ASSERT_FALSE(lines.empty()) << "the log tells why";
  EXPECT_NE(lines.back().find(std::strerror(c.code)), std::string::npos) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DiskFaultTest,
    ::testing::Values(
        FaultCase{"CreateRefused", "create", "kvb.sav.tmp", EACCES, false, false},
        FaultCase{"DiskFullOnWrite", "write", "kvb.sav.tmp", ENOSPC, false, true},
        FaultCase{"QuotaFullOnWrite", "write", "kvb.sav.tmp", EDQUOT, false, true},
        FaultCase{"IoErrorOnWrite", "write", "kvb.sav.tmp", EIO, false, false},
        FaultCase{"IoErrorOnFileSync", "fsync", "kvb.sav.tmp", EIO, false, false},
        FaultCase{"DiskFullOnClose", "close", "kvb.sav.tmp", ENOSPC, false, true},
        FaultCase{"RenameRefused", "rename", "kvb.sav.tmp", EIO, false, false},
        // After the rename the new file is in place and every later open reads it: saved.
        FaultCase{"FolderCanNotBeOpened", "open folder", ".", EACCES, true, false},
        FaultCase{"IoErrorOnFolderSync", "fsync", ".", EIO, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
