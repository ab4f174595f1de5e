/*
 * Tests the record store through whole launches on a file system held in memory, where files
 * outlive the store and faults can be set at a chosen step. A launch drops the old core and store
 * and opens a new store on the same files, so whatever is read afterwards came from the file and
 * not from the cache. The store is bound in a ServiceCore because records save themselves through
 * it. The last test repeats a save with a fault one step later each round, then relaunches and
 * reads the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/service/ServiceCore.h"
#include "framework/EntityManager.h"
#include "framework/GameEntity.h"
#include "tests/support/KeptAside.h"

using engine::MemoryFileLayer;
using game::EntityManager;
using game::GameEntity;

namespace {

engine::EngineOptions InMemory() {
  engine::EngineOptions o;
  o.dataDir = "/data";
  return o;
}

// Another record class, to show one collection per class.
class NoteEntity final : public game::BaseEntity<NoteEntity> {
 public:
  std::string text;
};
void to_json(nlohmann::json& j, const NoteEntity& e) { j = {{"_id", e.Id()}, {"text", e.text}}; }
// The id is not read here, so the id that a loaded note reports has to be set elsewhere than in
// this function.
void from_json(const nlohmann::json& j, NoteEntity& e) { e.text = j.value("text", ""); }

// Launches of the store on a file system in memory, each a fresh store (and cache) on the same
// files, bound in a core so records can save themselves.
struct EntityTest : ::testing::Test {
  engine::Engine e{InMemory()};
  MemoryFileLayer files;
  std::unique_ptr<engine::ServiceCore> core;
  EntityManager* store = nullptr;

  EntityTest() { engine::Log::SetQuiet(true); }
  ~EntityTest() override {
    // The core goes while the log is still quiet, so nothing logged as the store closes reaches
    // the test output.
    core.reset();
    engine::Log::SetQuiet(false);
  }
  // Returns the outcome of Start(), where a false value means the store started; that is why the
  // tests assert ASSERT_FALSE(Launch()).
  engine::StepResult Launch() {
    // The old store is gone before the new one opens the same database; assigning over it would
    // build the new core first.
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    store = core->Bind<game::IEntity>(std::make_unique<EntityManager>(&files));
    engine::Task<engine::StepResult> start = store->Start();
    EXPECT_TRUE(start.IsCompleted());
    return start.Result();
  }
};

TEST_F(EntityTest, MakesRecordOneOnceAndKeepsItAcrossAReopen) {
  ASSERT_FALSE(Launch());
  std::shared_ptr<GameEntity> first = store->Get<GameEntity>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Id(), 1);
  EXPECT_FALSE(first->IsUnlockDACharacter1_3);
  EXPECT_TRUE(files.FileContent("/data/Orlune.db")) << "the new record is stored at once";
  const int steps = files.steps();
  EXPECT_EQ(store->Get<GameEntity>(1), first) << "the cache answers";
  EXPECT_EQ(files.steps(), steps) << "without touching the file";

  first->UnlockDACharacter1_3();
  // Get makes and stores record 4 with an empty text, and the assignment then changes just the
  // object in the cache.
  store->Get<NoteEntity>(4)->text = "kept only when saved";
  ASSERT_FALSE(Launch());
  std::shared_ptr<GameEntity> again = store->Get<GameEntity>();
  // The test still holds the old record, so its address can't be reused and a different pointer
  // proves that a new object was loaded.
  EXPECT_NE(again, first);
  EXPECT_TRUE(again->IsUnlockDACharacter1_3);
  EXPECT_EQ(again->Id(), 1);
  EXPECT_EQ(store->Get<NoteEntity>(4)->text, "") << "a change not saved is not kept";
  EXPECT_EQ(store->Get<NoteEntity>(4)->Id(), 4);
}

TEST_F(EntityTest, SaveInsertsThenUpdates) {
  ASSERT_FALSE(Launch());
  // A record built by hand, not obtained from Get: the first Save must insert id 9 and the second
  // must find it and update it.
  NoteEntity note;
  note.SetId(9);
  note.text = "one";
  store->Save(note);
  note.text = "two";
  store->Save(note);
  ASSERT_FALSE(Launch());
  EXPECT_EQ(store->Get<NoteEntity>(9)->text, "two");
  EXPECT_TRUE(store->GetAll<NoteEntity>(5).empty());
}

TEST_F(EntityTest, ADamagedDatabaseIsMovedAsideAndTheStoreStartsAfresh) {
  // The explicit length 16 keeps the closing zero byte of the SQLite header, so the second file
  // begins like a real database and is broken only after that.
  const std::string damaged[] = {"not a database at all",
                                 std::string("SQLite format 3\0", 16) + std::string(300, 'x')};
  for (const std::string& bytes : damaged) {
    files.PutFile("/data/Orlune.db", bytes);
    engine::Log::StartCapture();
    EXPECT_FALSE(Launch()) << "the store starts";
    std::vector<std::string> lines = engine::Log::StopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Orlune.db can't be used"), std::string::npos) << lines.back();
    std::shared_ptr<GameEntity> record = store->Get<GameEntity>();
    ASSERT_TRUE(record);
    record->UnlockDACharacter1_3();
    ASSERT_FALSE(Launch());
    EXPECT_TRUE(store->Get<GameEntity>()->IsUnlockDACharacter1_3) << "the new file works";
    EXPECT_TRUE(testing_support::KeptAside(files, "/data", "Orlune.db", bytes))
        << "the damaged bytes stay for a look";
  }
}

// Kills a save at each step, or fills the disk there: the next launch reads the old record or
// the new one, and never fails.
TEST(EntityFaults, ACrashOrAFullDiskAtAnyStepLeavesTheOldRecordOrTheNewOne) {
  engine::Engine e{InMemory()};
  engine::Log::SetQuiet(true);
  for (MemoryFileLayer::Fault fault :
       {MemoryFileLayer::Fault::Crash, MemoryFileLayer::Fault::DiskFull}) {
    // The loop has no fixed end, since the number of steps in a save isn't known here. If a save
    // took 5 steps, rounds 0 to 4 would hit the fault, and round 5 would run without one, be
    // checked as well and then break.
    for (int step = 0;; ++step) {
      MemoryFileLayer files;
      bool reached = false;
      {
        engine::ServiceCore core;
        auto* store = core.Bind<game::IEntity>(std::make_unique<EntityManager>(&files));
        ASSERT_TRUE(store->Start().IsCompleted());
        std::shared_ptr<GameEntity> record = store->Get<GameEntity>();
        const int start = files.steps();
        files.FailAtStep(start + step, fault);
        // A faulted save may throw a runtime_error or return; both are accepted, as what counts is
        // what the next launch finds.
        try {
          record->UnlockDACharacter1_3();
        } catch (const std::runtime_error&) {
        }
        reached = files.steps() > start + step;
      }
      files.Restart();
      engine::Log::StartCapture();
      engine::ServiceCore core;
      auto* store = core.Bind<game::IEntity>(std::make_unique<EntityManager>(&files));
      engine::Task<engine::StepResult> start = store->Start();
      std::vector<std::string> lines = engine::Log::StopCapture();
      EXPECT_FALSE(start.Result()) << step;
      // Silence matters: a database that had to be moved aside would log a line. The message is
      // evaluated only on failure, so front() is never called on an empty list.
      EXPECT_TRUE(lines.empty()) << "step " << step << ": " << lines.front();
      ASSERT_TRUE(store->Get<GameEntity>()) << step;
      if (!reached) break;
    }
  }
  engine::Log::SetQuiet(false);
}

}  // namespace
