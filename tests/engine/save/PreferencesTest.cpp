// The engine's preference keys: typed values with defaults, kept in memory until saved.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveError.h"
#include "tests/engine/save/SaveFixture.h"

namespace engine::testing {
namespace {

// The folder and the in-memory disk behind it come from the fixture. Making another Preferences on
// the same folder is how the tests see what the file holds, as opposed to what a store has in
// memory.
class PreferencesTest : public SaveFixture {};

TEST_F(PreferencesTest, KeysComeBackAfterSaveAndNotBefore) {
  {
    Preferences prefs(folder);
    prefs.SetFloat("lifetime", 12.5f);
    prefs.SetInt("FIGHT_TIEMS_KEY", 3);
    prefs.SetString("ZELL_SDK_ADJUSTINFO", "{\"adid\":\"x\"}");
    // The second store reads the file, so it can't see a value that only prefs holds in memory.
    EXPECT_FALSE(Preferences(folder).HasKey("lifetime")) << "not saved yet";
    ASSERT_TRUE(prefs.Save());
  }
  Preferences prefs(folder);
  EXPECT_EQ(prefs.GetFloat("lifetime"), 12.5f);
  EXPECT_EQ(prefs.GetInt("FIGHT_TIEMS_KEY"), 3);
  EXPECT_EQ(prefs.GetString("ZELL_SDK_ADJUSTINFO"), "{\"adid\":\"x\"}");
  EXPECT_TRUE(folder.Exists(Preferences::kFileName));
  EXPECT_FALSE(folder.Exists(SaveFile::kDefaultFile)) << "preferences have their own file";
}

TEST_F(PreferencesTest, DefaultsForAbsentAndOtherTypedKeys) {
  Preferences prefs(folder);
  prefs.SetInt("TALENT_GUIDE_KEY", 4);
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  // A key of another type counts as absent and isn't converted: the stored 4 gives 1.5 here, not
  // 4.0. The failed reads leave the integer as it was.
  EXPECT_EQ(prefs.GetFloat("TALENT_GUIDE_KEY", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("TALENT_GUIDE_KEY", "none"), "none");
  EXPECT_EQ(prefs.GetInt("TALENT_GUIDE_KEY"), 4);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
  Preferences prefs(folder);
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteKey("a");
  // Gone from memory at once; the file follows with the Save below.
  EXPECT_FALSE(prefs.HasKey("a"));
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(Preferences(folder).HasKey("a"));
  EXPECT_TRUE(Preferences(folder).HasKey("b"));
  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(Preferences(folder).HasKey("b"));
}

// A damaged file is kept under a dated name, reported once, and never written over.
TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // One changed byte of a whole file (its check value no longer holds).
  {
    Preferences first(folder);
    first.SetInt("volume", 7);
    ASSERT_TRUE(first.Save());
  }
  std::string bytes = *disk.FileContent("/data/preferences.sav");
  // Flips the lowest bit of the last byte, so the length stays the same and only the content is
  // wrong.
  bytes.back() ^= 1;
  disk.PutFile("/data/preferences.sav", bytes);
  Log::SetQuiet(true);
  Preferences prefs(folder);
  Log::SetQuiet(false);
  EXPECT_FALSE(prefs.HasKey("volume"));
  const std::string aside = prefs.TakeMovedAside();
  // A prefix test, since the rest of the name depends on the time.
  EXPECT_EQ(aside.rfind("preferences.sav.damaged-", 0), 0u) << aside;
  EXPECT_EQ(disk.FileContent("/data/" + aside), bytes) << "the bytes are kept";
  // The file was moved, not copied, so the usual name is free for the next save.
  EXPECT_FALSE(disk.FileContent("/data/preferences.sav").has_value());
  EXPECT_EQ(prefs.TakeMovedAside(), "") << "told once";
  EXPECT_EQ(Preferences(folder).TakeMovedAside(), "") << "an absent file is no damage";
}

TEST_F(PreferencesTest, ADamagedFileThatCanNotBeMovedAsideIsNeverOverwritten) {
  disk.PutFile("/data/preferences.sav", "not a save");
  // The step count so far is the number of the next step, so the very next disk operation fails.
  disk.FailAtStep(disk.steps(), MemoryFileLayer::Fault::DiskFull);  // the rename aside
  Log::SetQuiet(true);
  Preferences prefs(folder);
  prefs.SetInt("volume", 3);
  // The disk would take this write, but the damaged file is still in place and saving would
  // destroy it.
  EXPECT_FALSE(prefs.Save());
  Log::SetQuiet(false);
  EXPECT_EQ(disk.FileContent("/data/preferences.sav"), "not a save");
}

TEST_F(PreferencesTest, ADamagedFileStartsEmptyAndAFailedSaveKeepsTheValues) {
  disk.PutFile("/data/preferences.sav", "not a save");
  Preferences prefs(folder);
  EXPECT_FALSE(prefs.HasKey("lifetime"));
  prefs.SetFloat("lifetime", 2.0f);
  // One step passes and the second fails, so the save breaks off partway.
  disk.FailAtStep(disk.steps() + 1, MemoryFileLayer::Fault::DiskFull);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetFloat("lifetime"), 2.0f);
  // The fault hits only once, so the retry writes the values still held in memory.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(folder).GetFloat("lifetime"), 2.0f);
}

TEST(SharedPreferencesTest, FollowTheRunningEnginesDataFolder) {
  EngineOptions options;
  options.dataDir = "/first";
  {
    Engine engine(options);
    EXPECT_EQ(Preferences::Shared().folder().root(), "/first");
    // Not saved, so it exists only in the store that belongs to the first engine.
    Preferences::Shared().SetInt("x", 1);
    EXPECT_EQ(&Preferences::Shared(), &Preferences::Shared());
  }
  // The first engine has to be gone by now, which the inner scope sees to, before the second one
  // starts with another folder.
  options.dataDir = "/second";
  Engine engine(options);
  EXPECT_EQ(Preferences::Shared().folder().root(), "/second");
  EXPECT_FALSE(Preferences::Shared().HasKey("x"));
}

}  // namespace
}  // namespace engine::testing
