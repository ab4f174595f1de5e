// Costs of a run slot save and load: the whole 31-key document of a run with a full backpack of
// 60 items and a floor of 25 rooms, committed to and read from a file layer in memory, and the same
// on the real disk in a temporary folder, with every fsync of the file and the folder the game
// does. Then the part of a save that the main thread pays in its frame (the document built and
// handed over), and the encoding of the slot's picture, which the writer thread does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "RunSaveScene.h"
#include "engine/core/Random.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/save/FileLayer.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveWriter.h"
#include "run/RunSlotRecord.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace {

// A run whose slot folder is in memory (`onDisk` false) or a fresh temporary folder on the disk.
struct SlotRun : benchrun::Run {
  engine::MemoryFileLayer memory;
  std::filesystem::path root;
  engine::SaveFolder folder;
  game::SaveManager* save = nullptr;

  explicit SlotRun(bool onDisk)
      : root(onDisk ? std::filesystem::temp_directory_path() /
                          ("pd_run_save_bench_" + std::to_string(::getpid()))
                    : std::filesystem::path("/data")),
        folder(root.string(), onDisk ? engine::FileLayer::Disk() : memory) {
    if (onDisk) {
      std::filesystem::remove_all(root);
      std::filesystem::create_directories(root);
    }
    engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    save = engine::GameObject::Create("Save")->AddComponent<game::SaveManager>();
    game::SaveManager::slotFolder = &folder;
    save->MakeAssociations();
  }
  ~SlotRun() {
    game::SaveManager::slotFolder = nullptr;
    if (root != "/data") std::filesystem::remove_all(root);
  }

  void Commit() {
    engine::SaveFile file = engine::SaveFile::Create(game::SaveManager::SettingsOf(0));
    save->Capture().Write(file);
    file.Commit();
  }
  // What the save routine does in its frame: the document built and given to the writer, which
  // turns it into bytes and commits it.
  std::shared_ptr<const engine::SaveWriter::Job> Submit(engine::SaveWriter& writer) {
    std::vector<engine::SaveWriter::File> files;
    files.push_back(save->SlotWriterFile(0));
    return writer.Submit(std::move(files));
  }
  double Bytes() {
    std::string bytes;
    folder.files().ReadAll((root / "kvbRun0.sav").string(), bytes);
    return double(bytes.size());
  }
};

void RunSlotSave(benchmark::State& state, bool onDisk) {
  SlotRun run(onDisk);
  for (auto _ : state) run.Commit();
  state.counters["bytes"] = run.Bytes();
}
void BM_RunSlotSave(benchmark::State& state) { RunSlotSave(state, false); }
void BM_RunSlotSaveOnDisk(benchmark::State& state) { RunSlotSave(state, true); }
BENCHMARK(BM_RunSlotSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSlotSaveOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's part of a slot save on the disk (the writer thread commits meanwhile, outside
// the timing; a save waits for the one before it, as the game's do).
void BM_RunSlotSaveFrameCost(benchmark::State& state) {
  SlotRun run(true);
  engine::SaveWriter writer;
  for (auto _ : state) {
    auto job = run.Submit(writer);
    state.PauseTiming();
    writer.Wait(*job);
    if (job->failure()) state.SkipWithError(job->failure()->what());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RunSlotSaveFrameCost)->Unit(benchmark::kMillisecond)->UseRealTime();

// The slot's picture, a whole portrait screen of varied pixels, encoded as PNG: the writer
// thread's share of a save for its picture (the frame only hands the captured pixels over).
void BM_SlotPictureEncode(benchmark::State& state) {
  engine::Texture screen(1080, 1920);
  for (size_t i = 0; i < screen.pixels.size(); ++i)
    screen.pixels[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) >> 8 & 0x3F3F3F);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    bytes = engine::EncodePng(screen, &error).size();
    if (bytes == 0) state.SkipWithError(error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SlotPictureEncode)->Unit(benchmark::kMillisecond);

// Reads the file whole, takes its keys and loads the trees back into the live objects.
void RunSlotLoad(benchmark::State& state, bool onDisk) {
  SlotRun run(onDisk);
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
void BM_RunSlotLoad(benchmark::State& state) { RunSlotLoad(state, false); }
void BM_RunSlotLoadOnDisk(benchmark::State& state) { RunSlotLoad(state, true); }
BENCHMARK(BM_RunSlotLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSlotLoadOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
