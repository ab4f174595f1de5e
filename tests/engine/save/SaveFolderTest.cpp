// Named files of the data folder: existence, time stamps, deletion and listing, in memory and on
// disk.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveError.h"
#include "tests/engine/save/SaveFixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

// Checks what can be done with save files by name, on two kinds of disk. The in-memory tests pass
// a folder with each name and can set the clock or make a chosen step fail. The DiskSaveTest cases
// leave the folder out, so their files go to the data folder of the running Engine, which the
// fixture places under the system's temporary directory. An Engine with a data folder therefore
// has to exist before such a call, and one test here checks the error when it doesn't.
class SaveFolderTest : public SaveFixture {};

TEST_F(SaveFolderTest, ExistsTimeAndDeleteFollowTheFile) {
  EXPECT_FALSE(SaveFile::Exists(At("kvbRun4.sav")));
  EXPECT_FALSE(SaveFile::LastWriteTime(At("kvbRun4.sav")).has_value());

  const auto written = FileLayer::Clock::time_point(1800000000s);
  disk.SetNow(written);
  SaveFile file = SaveFile::Create(At("kvbRun4.sav"));
  file.Set("floor", 2);
  file.Commit();
  // The clock moves on after the commit, so the stamp expected below can't be the time of asking:
  // it has to be the moment of writing.
  disk.SetNow(written + 1h);
  EXPECT_TRUE(SaveFile::Exists(At("kvbRun4.sav")));
  EXPECT_EQ(SaveFile::LastWriteTime(At("kvbRun4.sav")), written);

  SaveFile::Delete(At("kvbRun4.sav"));
  EXPECT_FALSE(SaveFile::Exists(At("kvbRun4.sav")));
  EXPECT_NO_THROW(SaveFile::Delete(At("kvbRun4.sav"))) << "a missing file is no error";
  EXPECT_FALSE(Open("kvbRun4.sav").existed());
}

TEST_F(SaveFolderTest, DeleteAlsoRemovesATemporaryLeftByACrash) {
  // There is no kvbRun5.sav beside it, so Delete must look for the temporary even when the save
  // itself is missing.
  disk.PutFile("/data/kvbRun5.sav.tmp", "half");
  SaveFile::Delete(At("kvbRun5.sav"));
  EXPECT_FALSE(disk.FileContent("/data/kvbRun5.sav.tmp").has_value());
}

TEST_F(SaveFolderTest, ListNamesSavesButNotTemporaries) {
  for (const char* name : {"kvbRun1.sav", "kvb.sav", "slots/kvbRun9.sav"}) {
    SaveFile file = SaveFile::Create(At(name));
    // A file without a single key is still written, and so can be listed.
    file.Commit();
  }
  disk.PutFile("/data/kvbRun2.sav.tmp", "");
  // The save in "slots" is left out, as the list covers the folder itself and not its subfolders.
  // Names come sorted: kvbRun1.sav was committed first but stands second.
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"kvb.sav", "kvbRun1.sav"}));
}

// A file that can't be read is moved aside whole, over an older damaged copy, and a refused rename
// leaves it where it was.
TEST_F(SaveFolderTest, MoveAsideKeepsTheBytesUnderANewName) {
  disk.PutFile("/data/kvbMeta.sav.damaged", "older");
  disk.PutFile("/data/kvbMeta.sav", "garbage");
  Log::SetQuiet(true);
  EXPECT_EQ(SaveFile::MoveAside(At("kvbMeta.sav")), "kvbMeta.sav.damaged");
  EXPECT_FALSE(SaveFile::Exists(At("kvbMeta.sav")));
  EXPECT_EQ(disk.FileContent("/data/kvbMeta.sav.damaged"), "garbage");

  disk.PutFile("/data/kvbMeta.sav", "again");
  // Steps are numbered from 0, so the count so far is the number of the next step. The first thing
  // MoveAside does to the disk will fail.
  disk.FailAtStep(disk.steps(), MemoryFileLayer::Fault::DiskFull);
  EXPECT_THROW(SaveFile::MoveAside(At("kvbMeta.sav")), SaveError);
  Log::SetQuiet(false);
  EXPECT_EQ(disk.FileContent("/data/kvbMeta.sav"), "again");
  // The failed move must not cost the copy that the first one set aside.
  EXPECT_EQ(disk.FileContent("/data/kvbMeta.sav.damaged"), "garbage");
}

TEST_F(SaveFolderTest, DefaultFolderIsTheEngineDataFolderAndNeedsOne) {
  // Holds only while no other Engine is alive in the process, so a test that leaves one running
  // would break this line.
  EXPECT_THROW(SaveFolder::Default(), SaveError) << "no engine runs";
  {
    // Lives in its own block so that it is gone before the second Engine below is made.
    Engine engine(EngineOptions{});
    EXPECT_THROW(SaveFile::Open(), SaveError) << "the engine has no data folder";
  }
  EngineOptions options;
  options.dataDir = "/somewhere/data";
  Engine engine(options);
  EXPECT_EQ(SaveFolder::Default().root(), "/somewhere/data");
  EXPECT_EQ(SaveFolder::Default().PathOf(SaveFile::kDefaultFile), "/somewhere/data/kvb.sav");
}

// The real disk, in a fresh temporary folder.
class DiskSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps two runs on one machine out of each other's folder.
    root = std::filesystem::temp_directory_path() /
           ("pd-save-test-" + std::to_string(std::random_device{}()));
    EngineOptions options;
    options.dataDir = (root / "data").string();  // not made yet: the first commit makes it
    engine = std::make_unique<Engine>(options);
  }
  void TearDown() override {
    // The engine ends first, so that it isn't running on a folder that is being removed.
    engine.reset();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  // While it lives, settings without a folder lead to "data" under root.
  std::unique_ptr<Engine> engine;
};

TEST_F(DiskSaveTest, CommitsReadsStampsAndDeletesOnDisk) {
  // Two seconds of slack here and below, since a file system may store times more coarsely than
  // the system clock.
  const auto before = std::chrono::system_clock::now() - 2s;
  SaveFile file = SaveFile::Open({"kvbMeta.sav"});
  EXPECT_FALSE(file.existed());
  file.Set("itemsDiscovered", std::vector<std::string>{"Sword", "Rat"});
  file.Commit();
  // The second commit has to replace a file that is already there, which the first one did not.
  file.Set("itemsDiscovered", std::vector<std::string>{"Sword", "Rat", "Bat"});
  file.Commit();

  EXPECT_EQ(SaveFile::Open({"kvbMeta.sav"}).Get("itemsDiscovered", std::vector<std::string>{}),
            (std::vector<std::string>{"Sword", "Rat", "Bat"}));
  EXPECT_FALSE(std::filesystem::exists(root / "data" / "kvbMeta.sav.tmp"));
  auto stamp = SaveFile::LastWriteTime({"kvbMeta.sav"});
  ASSERT_TRUE(stamp.has_value());
  EXPECT_GE(*stamp, before);
  EXPECT_LE(*stamp, std::chrono::system_clock::now() + 2s);

  SaveFile::Delete({"kvbMeta.sav"});
  EXPECT_FALSE(std::filesystem::exists(root / "data" / "kvbMeta.sav"));
}

TEST_F(DiskSaveTest, DamagedFileOnDiskIsRefusedAndLeftAlone) {
  // Nothing has been committed yet, so the data folder doesn't exist and the stream below couldn't
  // create its file.
  std::filesystem::create_directories(root / "data");
  { std::ofstream(root / "data" / "kvb.sav") << "PDSV garbage"; }
  try {
    SaveFile::Open();
    FAIL() << "read a damaged file";
  } catch (const SaveError& e) {
    EXPECT_EQ(e.kind(), SaveError::Kind::Damaged);
    EXPECT_NE(std::string(e.what()).find("kvb.sav"), std::string::npos) << e.what();
  }
  // "PDSV garbage" is 12 bytes long, so the refused file was neither emptied nor rewritten.
  EXPECT_EQ(std::filesystem::file_size(root / "data" / "kvb.sav"), 12u);
}

// A folder where the file itself goes can't be replaced: the commit fails and the folder stays
// whole. (A folder holding the temporary's name is moved aside instead: DiskLayerTest.)
TEST_F(DiskSaveTest, AFolderInTheFilesPlaceIsAnIoErrorAndNothingIsLost) {
  // The inner folder gives the place some content, whose survival is checked at the end.
  std::filesystem::create_directories(root / "data" / "kvbSettings.sav" / "blocker");
  // Stands outside the try: Create is expected to pass although a folder has the name, and the
  // error to come from Commit.
  SaveFile file = SaveFile::Create({"kvbSettings.sav"});
  file.Set("musicVolume", 1.0f);
  Log::SetQuiet(true);
  try {
    file.Commit();
    ADD_FAILURE() << "committed over a folder";
  } catch (const SaveError& e) {
    EXPECT_EQ(e.kind(), SaveError::Kind::Io);
  }
  Log::SetQuiet(false);
  EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "kvbSettings.sav" / "blocker"));
  EXPECT_FALSE(std::filesystem::exists(root / "data" / "kvbSettings.sav.tmp"));
}

}  // namespace
}  // namespace engine::testing
