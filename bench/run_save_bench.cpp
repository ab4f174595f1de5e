// Costs of a run slot save and load: the whole 31-key document of a run with a full backpack of
// 60 items and a floor of 25 rooms, committed to and read from a file layer in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "RunSaveScene.h"
#include "engine/core/Random.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/SaveFile.h"
#include "run/RunSlotRecord.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace {

struct SlotRun : benchrun::Run {
  engine::MemoryFileLayer disk;
  engine::SaveFolder folder{"/data", disk};
  game::SaveManager* save = nullptr;

  SlotRun() {
    engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    save = engine::GameObject::Create("Save")->AddComponent<game::SaveManager>();
    game::SaveManager::slotFolder = &folder;
    save->MakeAssociations();
  }
  ~SlotRun() { game::SaveManager::slotFolder = nullptr; }

  size_t Commit() {
    engine::SaveFile file = engine::SaveFile::Create(game::SaveManager::SettingsOf(0));
    save->Capture().Write(file);
    file.Commit();
    return disk.FileContent("/data/kvbRun0.sav")->size();
  }
};

void BM_RunSlotSave(benchmark::State& state) {
  SlotRun run;
  size_t bytes = 0;
  for (auto _ : state) bytes = run.Commit();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RunSlotSave)->Unit(benchmark::kMillisecond);

// Reads the file whole, takes its keys and loads the trees back into the live objects.
void BM_RunSlotLoad(benchmark::State& state) {
  SlotRun run;
  run.Commit();
  for (auto _ : state) {
    const game::RunSlotRecord record = game::RunSlotRecord::Read(
        engine::SaveFile::Open(game::SaveManager::SettingsOf(0)), engine::Random::state());
    engine::ObjectArchiveReader reader;
    reader.Add("dungeon", record.dungeon, run.rooms);
    reader.Add("backpack", record.backpack, run.backpack);
    if (!reader.Read()) {
      state.SkipWithError(reader.errors().front().c_str());
      break;
    }
  }
}
BENCHMARK(BM_RunSlotLoad)->Unit(benchmark::kMillisecond);

}  // namespace
