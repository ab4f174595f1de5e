// The writer thread: jobs committed in order, one at a time, the first failing file ending its job.
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveWriter.h"
#include "tests/engine/save/SaveFixture.h"

namespace engine::testing {
namespace {

class SaveWriterTest : public SaveFixture {
 protected:
  std::string Bytes(int version) const {
    SaveFile file = SaveFile::Create(At("x"));
    file.Set("version", version);
    return file.Serialize();
  }
  int Version(const std::string& name) const { return Open(name).Get("version", 0); }

  SaveWriter writer;
};

TEST_F(SaveWriterTest, JobsAreCommittedInTheOrderTheyCame) {
  auto first =
      writer.Submit({{folder, "runScreenshot0.png", Bytes(1)}, {folder, "kvbRun0.sav", Bytes(1)}});
  auto second = writer.Submit({{folder, "kvbRun0.sav", Bytes(2)}});
  writer.Drain();
  ASSERT_TRUE(first->done());
  ASSERT_TRUE(second->done());
  EXPECT_FALSE(first->failure());
  EXPECT_FALSE(second->failure());
  EXPECT_EQ(Version("runScreenshot0.png"), 1);
  EXPECT_EQ(Version("kvbRun0.sav"), 2) << "the later job wins";
  // Each file's commit whole before the next one starts: no step of the second file comes
  // between two of the first.
  std::vector<std::string> renames;
  for (const std::string& step : disk.stepLog())
    if (step.rfind("rename", 0) == 0) renames.push_back(step);
  EXPECT_EQ(renames, (std::vector<std::string>{
                         "rename /data/runScreenshot0.png.tmp to /data/runScreenshot0.png",
                         "rename /data/kvbRun0.sav.tmp to /data/kvbRun0.sav",
                         "rename /data/kvbRun0.sav.tmp to /data/kvbRun0.sav"}));
}

// The picture fails on a full disk: the slot after it in the same job is not written, and the
// failure says why; the next job goes on.
TEST_F(SaveWriterTest, TheFirstFailingFileEndsItsJobWithItsCause) {
  disk.FailAtStep(2, MemoryFileLayer::Fault::DiskFull);  // create folders, create, write
  Log::SetQuiet(true);
  auto job =
      writer.Submit({{folder, "runScreenshot0.png", Bytes(1)}, {folder, "kvbRun0.sav", Bytes(1)}});
  writer.Drain();
  Log::SetQuiet(false);
  ASSERT_TRUE(job->done());
  ASSERT_TRUE(job->failure());
  EXPECT_TRUE(job->failure()->diskFull());
  EXPECT_FALSE(folder.Exists("kvbRun0.sav"));
  auto next = writer.Submit({{folder, "kvbRun0.sav", Bytes(2)}});
  writer.Drain();
  EXPECT_FALSE(next->failure());
  EXPECT_EQ(Version("kvbRun0.sav"), 2);
}

// Bytes made on the writer thread are committed like built ones; a maker that throws ends the
// job with its cause and leaves the later files of the job as they were.
TEST_F(SaveWriterTest, BytesMadeOnTheWriterAreCommittedAndAFailingMakerEndsTheJob) {
  auto made = writer.Submit({{folder, "kvbRun0.sav", {}, [this] { return Bytes(3); }}});
  writer.Drain();
  EXPECT_FALSE(made->failure());
  EXPECT_EQ(Version("kvbRun0.sav"), 3);

  auto failed = writer.Submit(
      {{folder,
        "runScreenshot0.png",
        {},
        []() -> std::string { throw SaveError(SaveError::Kind::WrongType, "not valid UTF-8"); }},
       {folder, "kvbRun0.sav", Bytes(4)}});
  auto thrown =
      writer.Submit({{folder, "kvbRun1.sav", {}, []() -> std::string { throw std::bad_alloc(); }}});
  writer.Drain();
  ASSERT_TRUE(failed->failure());
  EXPECT_EQ(failed->failure()->kind(), SaveError::Kind::WrongType);
  EXPECT_EQ(Version("kvbRun0.sav"), 3) << "the slot after the failed picture is not written";
  ASSERT_TRUE(thrown->failure());
  EXPECT_FALSE(folder.Exists("kvbRun1.sav"));
}

// Destroying the writer (the end of the program) finishes what was queued.
TEST_F(SaveWriterTest, QuittingWaitsForEveryQueuedJob) {
  {
    SaveWriter last;
    for (int version = 1; version <= 5; ++version)
      last.Submit({{folder, "kvbRun" + std::to_string(version) + ".sav", Bytes(version)}});
  }
  for (int version = 1; version <= 5; ++version)
    EXPECT_EQ(Version("kvbRun" + std::to_string(version) + ".sav"), version);
}

}  // namespace
}  // namespace engine::testing
