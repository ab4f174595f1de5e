// Committing a file survives a crash or a full disk at every step: the old or the new file, whole.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"
#include "tests/engine/save/SaveFixture.h"

namespace engine::testing {
namespace {

using Fault = MemoryFileLayer::Fault;
using Names = MemoryFileLayer::Names;

// A document whose every key tells which version wrote it, so a mix of two shows.
void Fill(SaveFile& file, int version) {
  file.Clear();
  for (int i = 0; i < 20; ++i) file.Set("key" + std::to_string(i), version * 1000 + i);
  file.Set("version", std::string(static_cast<size_t>(100 * version), 'v'));
}

// Which version the file on disk holds whole: 0 when absent; fails the test on a mix.
int VersionOnDisk(const SaveFolder& folder, const std::string& context) {
  SaveFile file = SaveFile::Open({"kvb.sav", &folder});
  if (!file.existed()) return 0;
  int version = static_cast<int>(file.Get("version", std::string()).size() / 100);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(file.Get("key" + std::to_string(i), -1), version * 1000 + i) << context;
  EXPECT_EQ(file.Keys().size(), 21u) << context;
  return version;
}

struct Scenario {
  bool oldFileThere;
  Fault fault;
  Names names;
};
std::string NameOf(const Scenario& s) {
  return std::string(s.oldFileThere ? "OldFile" : "NoFile") +
         (s.fault == Fault::Crash ? "Crash" : "DiskFull") +
         (s.fault == Fault::DiskFull ? ""
          : s.names == Names::Lost   ? "NamesLost"
                                     : "NamesKept");
}
void PrintTo(const Scenario& s, std::ostream* out) { *out << NameOf(s); }

class SaveCommitTest : public ::testing::TestWithParam<Scenario> {
 protected:
  // Puts version 1 on the disk durably (or nothing); returns the steps taken so far.
  int SetUpOldFile(MemoryFileLayer& disk) {
    if (GetParam().oldFileThere) {
      SaveFolder folder("/data", disk);
      SaveFile old = SaveFile::Create({"kvb.sav", &folder});
      Fill(old, 1);
      old.Commit();
    }
    return disk.steps();
  }

  // Opens the file and commits version 2; returns whether the commit reported success.
  bool CommitNewVersion(MemoryFileLayer& disk) {
    SaveFolder folder("/data", disk);
    SaveFile next = SaveFile::Open({"kvb.sav", &folder});
    Fill(next, 2);
    try {
      next.Commit();
      return true;
    } catch (const SaveError& e) {
      EXPECT_EQ(e.kind(), SaveError::Kind::Io);
      return false;
    }
  }

  int CommitSteps() {
    MemoryFileLayer disk;
    int before = SetUpOldFile(disk);
    EXPECT_TRUE(CommitNewVersion(disk));
    return disk.steps() - before;
  }
};

TEST_P(SaveCommitTest, EveryStepOfACommitEndsWithTheOldOrTheNewFileWhole) {
  const Scenario& s = GetParam();
  const int oldVersion = s.oldFileThere ? 1 : 0;
  const int steps = CommitSteps();
  ASSERT_GE(steps, 6) << "create, write, flush, sync, close, rename, sync folder";
  for (int step = 0; step < steps; ++step) {
    MemoryFileLayer disk;
    const int base = SetUpOldFile(disk);
    disk.FailAtStep(base + step, s.fault);
    Log::SetQuiet(true);
    Log::StartCapture();
    bool ok = CommitNewVersion(disk);
    std::vector<std::string> lines = Log::StopCapture();
    Log::SetQuiet(false);
    const std::string context = "fault at step " + std::to_string(step) + ": " +
                                disk.stepLog()[static_cast<size_t>(base + step)];
    SaveFolder folder("/data", disk);
    if (s.fault == Fault::Crash) {
      disk.Restart(s.names);
      int version = VersionOnDisk(folder, context);
      EXPECT_TRUE(version == oldVersion || version == 2) << context << " left version " << version;
    } else {
      // A full disk: the commit says it failed, the old file is still there, no temporary stays
      // and the log tells why. Only a failed last folder sync leaves the new file in place, and
      // that counts as saved: every later open reads the new file.
      bool lastStep = step == steps - 1;
      EXPECT_EQ(ok, lastStep) << context;
      EXPECT_EQ(VersionOnDisk(folder, context), lastStep ? 2 : oldVersion) << context;
      EXPECT_FALSE(disk.FileContent("/data/kvb.sav.tmp").has_value()) << context;
      ASSERT_FALSE(lines.empty()) << context;
      EXPECT_NE(lines.back().find("kvb.sav"), std::string::npos) << lines.back();
      EXPECT_NE(lines.back().find("No space left on device"), std::string::npos) << lines.back();
      // And a power cut changes nothing but, at the last step, which whole version stays.
      disk.Restart(Names::Lost);
      int version = VersionOnDisk(folder, context + ", after a power cut");
      if (lastStep) {
        EXPECT_TRUE(version == oldVersion || version == 2) << context;
      } else {
        EXPECT_EQ(version, oldVersion) << context;
      }
    }
  }
}

TEST_P(SaveCommitTest, ACompletedCommitSurvivesAPowerCut) {
  MemoryFileLayer disk;
  SetUpOldFile(disk);
  ASSERT_TRUE(CommitNewVersion(disk));
  disk.Restart(GetParam().names);
  EXPECT_EQ(VersionOnDisk(SaveFolder("/data", disk), "after the commit"), 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveCommitTest,
                         ::testing::Values(Scenario{true, Fault::Crash, Names::Lost},
                                           Scenario{true, Fault::Crash, Names::Kept},
                                           Scenario{false, Fault::Crash, Names::Lost},
                                           Scenario{false, Fault::Crash, Names::Kept},
                                           Scenario{true, Fault::DiskFull, Names::Lost},
                                           Scenario{false, Fault::DiskFull, Names::Lost}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace engine::testing
