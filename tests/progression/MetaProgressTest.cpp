// The cross-run progress file: won variants and discoveries survive scenes, faults and damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFolder.h"
#include "items/Item2.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/RunType.h"
#include "run/Singleton.h"

namespace {

using game::CharacterName;
using game::MetaProgressSaveManager;
using Fault = engine::MemoryFileLayer::Fault;

// A won variant is recorded under the bare file name: the path runtypes/HardMode.json is stored as
// HardMode, without folder and extension.
std::shared_ptr<game::RunType> Variant(const std::string& name) {
  auto v = std::make_shared<game::RunType>();
  v->SetPath("runtypes/" + name + ".json");
  return v;
}

// True when at least one line contains the text, so tests don't depend on what else is logged
// around it. No lines at all gives false.
bool Logged(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class MetaProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager reaches its folder through a static pointer, so it is turned to the disk in
    // memory before any manager is created. The singleton below supplies the variant and the
    // character that AddNew records.
    MetaProgressSaveManager::folder = &folder;
    settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    settings->runType = hard;
    settings->character = CharacterName::Tote;
  }
  // The pointer is static and outlives the fixture, while the folder dies with it. Clearing it
  // here keeps the next test from reaching a destroyed folder.
  void TearDown() override { MetaProgressSaveManager::folder = nullptr; }

  // A manager as a scene has it: its first frame reads the file.
  MetaProgressSaveManager* NewScene() {
    // The previous manager is not destroyed, but the new one starts with its own empty lists and
    // knows only what its first frame reads. A discovery seen here has therefore really been
    // through the file.
    auto* meta = engine::GameObject::Create("Meta")->AddComponent<MetaProgressSaveManager>();
    engine_.Step(1);
    return meta;
  }
  // Runs work that is expected to log problems, without printing them, and returns the lines for
  // checking. Normal logging is back on when it returns.
  static std::vector<std::string> Quietly(auto&& work) {
    engine::Log::SetQuiet(true);
    engine::Log::StartCapture();
    work();
    auto lines = engine::Log::StopCapture();
    engine::Log::SetQuiet(false);
    return lines;
  }

  engine::Engine engine_;
  // The folder keeps using this disk, so the disk has to be declared before it.
  engine::MemoryFileLayer disk;
  engine::SaveFolder folder{"/data", disk};
  game::Singleton* settings = nullptr;
  std::shared_ptr<game::RunType> hard = Variant("HardMode");
};

TEST_F(MetaProgress, WinsAndDiscoveriesAreReadByTheNextScene) {
  MetaProgressSaveManager* meta = NewScene();
  EXPECT_TRUE(meta->runsCompleted.empty());
  // The key is the object's name in upper case without the copy suffix, so Sword(Clone) and Sword
  // both become SWORD and only the first is new.
  EXPECT_TRUE(meta->FindNewItem(engine::GameObject::Create("Sword(Clone)")));
  EXPECT_FALSE(meta->FindNewItem(engine::GameObject::Create("Sword"))) << "the same key";
  EXPECT_TRUE(meta->FindNewItem(engine::GameObject::Create("Rat")));

  EXPECT_TRUE(meta->AddNew());
  EXPECT_TRUE(MetaProgressSaveManager::CompleteRunType());
  // The flag is lowered by hand because a new win had raised it. Only then does the next check
  // prove that a repeated win leaves it down.
  MetaProgressSaveManager::SetCompleteRunType(false);
  EXPECT_FALSE(meta->AddNew()) << "the same win again";
  EXPECT_FALSE(MetaProgressSaveManager::CompleteRunType()) << "the flag is raised once";
  // A win is identified by variant, character and mode together, so the same variant counts a
  // second time with this switched on.
  settings->ironMan = true;
  EXPECT_TRUE(meta->AddNew()) << "the same variant in iron-man mode";

  MetaProgressSaveManager* next = NewScene();
  EXPECT_EQ(next->itemsDiscovered, (std::vector<std::string>{"SWORD", "RAT"}));
  EXPECT_TRUE(next->FoundItem("RAT"));
  EXPECT_FALSE(next->FoundItem("rat")) << "exact case";
  const std::vector<MetaProgressSaveManager::RunCompleted> won{
      {"HardMode", CharacterName::Tote, false}, {"HardMode", CharacterName::Tote, true}};
  EXPECT_EQ(next->runsCompleted, won);
  EXPECT_TRUE(next->RunTypeCompleted(hard.get(), CharacterName::Tote, true));
  EXPECT_TRUE(next->RunTypeCompleted(hard.get(), CharacterName::Tote, false));
  EXPECT_FALSE(next->RunTypeCompleted(hard.get(), CharacterName::Purse, false));
  EXPECT_FALSE(next->RunTypeCompleted(Variant("Other").get(), CharacterName::Tote, false));
  EXPECT_FALSE(next->RunTypeCompleted(nullptr, CharacterName::Tote, false));

  // The list is replaced in memory only, to check the query with a single record: a normal win
  // must not pass for an iron-man one.
  next->runsCompleted = {{"HardMode", CharacterName::Tote, false}};
  EXPECT_FALSE(next->RunTypeCompleted(hard.get(), CharacterName::Tote, true))
      << "only a normal win";
}

// Every step of a discovery's commit, killed or with a full disk: the file holds the old lists or
// the new ones whole, and the won variants are never lost.
TEST_F(MetaProgress, AFailedDiscoveryWriteNeverCostsTheWonVariants) {
  NewScene()->AddNew();
  // A dry run on the fixture's disk counts the steps that recording a discovery takes. Each of
  // them then becomes a point of failure below, once per fault, so 6 steps make 12 rounds.
  const int before = disk.steps();
  ASSERT_TRUE(NewScene()->FindNewItem(engine::GameObject::Create("Bat")));
  const int steps = disk.steps() - before;
  // Without this a count of 0 would let the loops below run no rounds and the test pass without
  // checking anything.
  ASSERT_GE(steps, 6);
  for (Fault fault : {Fault::Crash, Fault::DiskFull}) {
    for (int step = 0; step < steps; ++step) {
      engine::MemoryFileLayer faulty;
      engine::SaveFolder at{"/data", faulty};
      // Each round has its own disk, so one fault can't touch the next round. The static pointer
      // must follow it, and after the loop it would have to be set again before another manager is
      // made.
      MetaProgressSaveManager::folder = &at;
      NewScene()->AddNew();
      MetaProgressSaveManager* meta = NewScene();
      // The failing step is given as a count from the disk's beginning, so the steps already spent
      // on saving the win are added. The step log uses the same count, which is how the context
      // names the operation that failed.
      const int base = faulty.steps();
      faulty.FailAtStep(base + step, fault);
      bool written = false;
      const auto lines =
          Quietly([&] { written = meta->FindNewItem(engine::GameObject::Create("Bat")); });
      const std::string context = (fault == Fault::Crash ? "crash at " : "full disk at ") +
                                  faulty.stepLog()[static_cast<size_t>(base + step)];
      if (fault == Fault::Crash) {
        // After a crash the disk is started again before anything is read, as a machine would be.
        // Whether the discovery survived depends on the step, so both outcomes are accepted
        // further down.
        faulty.Restart();
      } else {
        EXPECT_TRUE(written) << context << ": the second commit goes through";
        // A failed folder sync after the rename counts as written: no second commit.
        const bool afterRename = context.find("sync folder") != std::string::npos;
        EXPECT_EQ(Logged(lines, "Save was corrupted - replacing"), !afterRename) << context;
      }
      MetaProgressSaveManager* after = NewScene();
      // The win was committed before the fault, so it has to be there whichever version of the
      // file is found.
      EXPECT_EQ(after->runsCompleted.size(), 1u) << context;
      EXPECT_TRUE(after->itemsDiscovered.empty() ||
                  after->itemsDiscovered == std::vector<std::string>{"BAT"})
          << context;
      // With a full disk the game runs on and the second commit succeeds, so here the discovery
      // must be in the file; after a crash it may be missing.
      if (fault == Fault::DiskFull) {
        EXPECT_TRUE(after->FoundItem("BAT")) << context;
      }
    }
  }
}

TEST_F(MetaProgress, ADamagedFileGivesEmptyListsAndIsMovedAside) {
  // A file that is not a save at all, and a save whose won list is not a list of records.
  engine::MemoryFileLayer scratch;
  // This save is only turned into bytes and never committed; the folder is there because creating
  // a save asks for one.
  engine::SaveFolder scratchFolder{"/data", scratch};
  engine::SaveFile wrongShape = engine::SaveFile::Create({"kvbMeta.sav", &scratchFolder});
  wrongShape.SetJson("metaProgress",
                     nlohmann::ordered_json::parse(
                         R"([{"runType": "HardMode", "character": 99, "ironMan": false}])"));
  // The item list is in order, and yet the test expects it to come back empty: one bad list makes
  // the whole file count as damaged.
  wrongShape.Set("itemsDiscovered", std::vector<std::string>{"SWORD"});
  for (const std::string& bytes : {std::string("not a save"), wrongShape.Serialize()}) {
    disk.PutFile("/data/kvbMeta.sav", bytes);
    MetaProgressSaveManager* meta = nullptr;
    const auto lines = Quietly([&] { meta = NewScene(); });
    EXPECT_TRUE(Logged(lines, "Save was corrupted! Will be replaced"));
    EXPECT_TRUE(meta->runsCompleted.empty());
    EXPECT_TRUE(meta->itemsDiscovered.empty());
    // The bytes are moved under the new name unchanged. In the second round they replace the copy
    // that the first one left there.
    EXPECT_EQ(disk.FileContent("/data/kvbMeta.sav.damaged"), bytes) << "kept for a look";
    EXPECT_FALSE(disk.FileContent("/data/kvbMeta.sav").has_value());
    EXPECT_TRUE(meta->FindNewItem(engine::GameObject::Create("Rat")));
    // The first write after the damage starts a new file under the usual name, and the next scene
    // reads it normally.
    EXPECT_EQ(NewScene()->itemsDiscovered, std::vector<std::string>{"RAT"}) << "a fresh file";
  }
}

// The won-variant flag shares the default file with the publisher's currencies: it keeps them,
// and a default file that can't be read is neither replaced nor moved.
TEST_F(MetaProgress, TheFlagKeepsTheRestOfTheDefaultFile) {
  engine::SaveFile bank = engine::SaveFile::Create({engine::kDefaultSaveFile, &folder});
  bank.Set("diamonds", 120);
  bank.Commit();
  // A missing flag reads as false and is no error, since the file itself is fine.
  EXPECT_FALSE(MetaProgressSaveManager::CompleteRunType()) << "absent";
  EXPECT_TRUE(MetaProgressSaveManager::SetCompleteRunType(true));
  EXPECT_TRUE(MetaProgressSaveManager::CompleteRunType());
  // Opened again from the disk, so the amount is what was really written and not a value still
  // held in memory.
  EXPECT_EQ(engine::SaveFile::Open({engine::kDefaultSaveFile, &folder}).Get("diamonds", 0), 120);

  disk.PutFile("/data/kvb.sav", "damaged");
  Quietly([] {
    // The write reports failure and gives up. Starting a fresh file here would wipe out everything
    // else kept in it.
    EXPECT_FALSE(MetaProgressSaveManager::SetCompleteRunType(false));
    EXPECT_FALSE(MetaProgressSaveManager::CompleteRunType());
  });
  EXPECT_EQ(disk.FileContent("/data/kvb.sav"), "damaged");
}

// A file the system refuses to read is never written over with the scene's shorter lists.
TEST_F(MetaProgress, AnUnreadableFileIsNotWrittenOver) {
  // The disk in memory, except that reading the progress file is refused.
  struct Refusing final : engine::FileLayer {
    // Holds only a reference, so the disk has to outlive this object. Every other call is passed
    // on unchanged, which makes the read the single thing that goes wrong.
    explicit Refusing(engine::MemoryFileLayer& d) : disk(d) {}
    engine::FileStatus Create(const std::string& p, std::unique_ptr<Output>& out) override {
      return disk.Create(p, out);
    }
    engine::FileStatus Rename(const std::string& f, const std::string& t) override {
      return disk.Rename(f, t);
    }
    engine::FileStatus SyncFolder(const std::string& f) override { return disk.SyncFolder(f); }
    engine::FileStatus CreateFolders(const std::string& f) override {
      return disk.CreateFolders(f);
    }
    engine::FileStatus ReadAll(const std::string& p, std::string& out) override {
      // The file still answers that it exists; only its content is refused. That separates this
      // case from a missing file, where starting with empty lists and writing them would be right.
      if (p == "/data/kvbMeta.sav") return engine::FileStatus::Fail(13, "reading", p);
      return disk.ReadAll(p, out);
    }
    engine::FileStatus Remove(const std::string& p) override { return disk.Remove(p); }
    bool Exists(const std::string& p) override { return disk.Exists(p); }
    engine::FileStatus LastWriteTime(const std::string& p, Clock::time_point& out) override {
      return disk.LastWriteTime(p, out);
    }
    engine::FileStatus List(const std::string& f, std::vector<std::string>& names) override {
      return disk.List(f, names);
    }
    engine::MemoryFileLayer& disk;
  };
  NewScene()->AddNew();
  // Taken after a real win was saved, so the file exists and holds something that could be lost.
  const std::string good = *disk.FileContent("/data/kvbMeta.sav");
  Refusing refusing(disk);
  engine::SaveFolder refused{"/data", refusing};
  MetaProgressSaveManager::folder = &refused;
  Quietly([&] {
    MetaProgressSaveManager* meta = NewScene();
    // Writing would replace the saved win with a list holding only the bat, because this scene
    // never saw the old content. So the call returns false although the item is new and is
    // remembered.
    EXPECT_FALSE(meta->FindNewItem(engine::GameObject::Create("Bat")));
    EXPECT_TRUE(meta->FoundItem("BAT")) << "kept for the scene";
  });
  EXPECT_EQ(disk.FileContent("/data/kvbMeta.sav"), good);
  // Unlike a damaged file, a refused one isn't moved aside: its content may be perfectly good.
  EXPECT_FALSE(disk.FileContent("/data/kvbMeta.sav.damaged").has_value());
}

// Items record their key as discovered at start-up: copies and the original share one entry.
TEST_F(MetaProgress, EachItemKeyIsRecordedOnceAtStartUp) {
  // The manager comes first and has read its file before the items have their first frame, when
  // they look for it.
  MetaProgressSaveManager* meta = NewScene();
  for (const char* name : {"Sword", "Sword(Clone)", "Dagger variant", "Shield"})
    engine::GameObject::Create(name)->AddComponent<game::Item2>();
  // One frame starts all four items. Sword and its copy share a key, and Dagger variant loses its
  // suffix, so four objects leave three entries in the order they were created.
  engine_.Step(1);
  EXPECT_EQ(meta->itemsDiscovered, (std::vector<std::string>{"SWORD", "DAGGER", "SHIELD"}));
  EXPECT_FALSE(meta->FindNewItem(nullptr));
  // Passing no object neither adds an entry nor fails, and the file holds the same three keys as
  // the manager.
  EXPECT_EQ(NewScene()->itemsDiscovered, meta->itemsDiscovered);
}

}  // namespace
