// Costs of the save library on a document the size of a run save (about 1 MB of JSON): building
// the file's bytes, committing them to disk, and reading them back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFormat.h"

namespace {

// A run save's shape: the typed keys of a slot, and object trees of rooms and items with their
// components' fields, about 1 MB in all.
void FillRunSave(engine::SaveFile& file) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> any(-100.0f, 100.0f);
  nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
  for (int i = 0; i < 2400; ++i) {
    nlohmann::ordered_json fields = {{"itemType", {2, 5, 9}},
                                     {"rarity", i % 4},
                                     {"cost", i * 3},
                                     {"descriptions", {"desc_sword", "desc_edge"}},
                                     {"position", {any(random), any(random), any(random)}},
                                     {"isForSale", i % 2 == 0}};
    rooms.push_back({{"name", "Item" + std::to_string(i)},
                     {"template", "items/sword_" + std::to_string(i % 40)},
                     {"active", true},
                     {"components",
                      {{{"type", "Item2"}, {"fields", fields}},
                       {{"type", "ItemMovement"},
                        {"fields",
                         {{"timeToDisplayCard", any(random)},
                          {"inGrid", true},
                          {"outOfInventoryPosition", {any(random), any(random), 0.0f}}}}}}}});
  }
  file.SetJson("dungeon", std::move(rooms));
  file.Set("runTypeProperties", std::vector<int32_t>{1, 4, 6});
  file.Set("floor", 7);
  file.Set("zone", "deepCave");
  for (int i = 0; i < 10; ++i) file.Set("spaces" + std::to_string(i), "block" + std::to_string(i));
  file.Set("uncommonLuck", 0.125f);
  file.Set("randomState", engine::Random::State{1, 2, 3, 4});
}

class RunSave : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    root = std::filesystem::temp_directory_path() / "pd-save-bench";
    std::filesystem::create_directories(root);
    folder = std::make_unique<engine::SaveFolder>(root.string(), engine::FileLayer::Disk());
    engine::SaveFile file = engine::SaveFile::Create({"kvbRun0.sav", folder.get()});
    FillRunSave(file);
    bytes = file.Serialize();
    file.Commit();
  }
  void TearDown(const benchmark::State&) override {
    folder.reset();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::unique_ptr<engine::SaveFolder> folder;
  std::string bytes;
};

// The bytes of the file: the JSON text, its check value and header; no file system.
BENCHMARK_DEFINE_F(RunSave, Serialize)(benchmark::State& state) {
  engine::SaveFile file = engine::SaveFile::Parse(bytes, "kvbRun0.sav");
  for (auto _ : state) benchmark::DoNotOptimize(file.Serialize());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_REGISTER_F(RunSave, Serialize)->Unit(benchmark::kMillisecond);

// A whole commit to the real disk: bytes, temporary file, flush, fsync, rename, folder fsync.
BENCHMARK_DEFINE_F(RunSave, CommitToDisk)(benchmark::State& state) {
  engine::SaveFile file = engine::SaveFile::Open({"kvbRun0.sav", folder.get()});
  for (auto _ : state) file.Commit();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_REGISTER_F(RunSave, CommitToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same commit on the in-memory layer: what the library itself costs beyond the disk.
BENCHMARK_DEFINE_F(RunSave, CommitInMemory)(benchmark::State& state) {
  engine::MemoryFileLayer memory;
  engine::SaveFolder inMemory("/data", memory);
  engine::SaveFile file = engine::SaveFile::Parse(bytes, "kvbRun0.sav");
  engine::SaveFile target = engine::SaveFile::Create({"kvbRun0.sav", &inMemory});
  nlohmann::ordered_json dungeon;
  file.GetJson("dungeon", dungeon);
  target.SetJson("dungeon", std::move(dungeon));
  for (auto _ : state) target.Commit();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_REGISTER_F(RunSave, CommitInMemory)->Unit(benchmark::kMillisecond);

// Opening the file from disk: read, check value, parse, and the check of every value's kind.
BENCHMARK_DEFINE_F(RunSave, OpenFromDisk)(benchmark::State& state) {
  for (auto _ : state) {
    engine::SaveFile file = engine::SaveFile::Open({"kvbRun0.sav", folder.get()});
    benchmark::DoNotOptimize(file.Get("floor", 0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_REGISTER_F(RunSave, OpenFromDisk)->Unit(benchmark::kMillisecond);

// The JSON parser alone on the same body: the floor under OpenFromDisk.
BENCHMARK_DEFINE_F(RunSave, JsonParserAlone)(benchmark::State& state) {
  std::string_view body = std::string_view(bytes).substr(engine::SaveFormat::kHeaderSize);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(body).size());
}
BENCHMARK_REGISTER_F(RunSave, JsonParserAlone)->Unit(benchmark::kMillisecond);

// Reading the object tree back out of an open file: in place, and as a copy.
BENCHMARK_DEFINE_F(RunSave, ObjectTreeInPlace)(benchmark::State& state) {
  engine::SaveFile file = engine::SaveFile::Parse(bytes, "kvbRun0.sav");
  for (auto _ : state) benchmark::DoNotOptimize(file.JsonAt("dungeon")->size());
}
BENCHMARK_REGISTER_F(RunSave, ObjectTreeInPlace);

BENCHMARK_DEFINE_F(RunSave, ObjectTreeCopy)(benchmark::State& state) {
  engine::SaveFile file = engine::SaveFile::Parse(bytes, "kvbRun0.sav");
  nlohmann::ordered_json dungeon;
  for (auto _ : state) {
    file.GetJson("dungeon", dungeon);
    benchmark::DoNotOptimize(dungeon.size());
  }
}
BENCHMARK_REGISTER_F(RunSave, ObjectTreeCopy)->Unit(benchmark::kMillisecond);

}  // namespace
