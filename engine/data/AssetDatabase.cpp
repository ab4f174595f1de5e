/*
 * Turns content paths into shared assets and keeps each loaded one in a cache, so that a path is
 * read from disk once while it stays cached. Synchronous and queued requests both end in LoadNow,
 * which tries the cache, then assets still being loaded, then a container for "file#name", and
 * last the loader registered for the file's extension. Loaders are shared by the whole process,
 * while the cache belongs to one database: the running engine's, or an override's while one is
 * installed. Failures travel as text in AssetLoadResult, and only some entry points log them.
 */
#include "engine/data/AssetDatabase.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AssetContainer.h"
#include "engine/data/DataAsset.h"
#include "engine/data/TypeLabel.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so loaders can be registered from static
// initialisers in other files whatever order those run in.
std::unordered_map<std::string, AssetLoader>& Loaders() {
  static std::unordered_map<std::string, AssetLoader> loaders;
  return loaders;
}

// Empty when `path` is a plain relative content path.
std::string CheckPath(const std::string& path) {
  if (path.empty()) return "empty asset path";
  if (path.front() == '/') return path + ": asset paths are relative to the content folder";
  if (path.find('\\') != std::string::npos) return path + ": asset paths use '/' between folders";
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    std::string part =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Every part is tested, the last included: "a//b" and "art/" both fail on an empty part, and
    // ".." can't climb out of the content folder.
    if (part.empty() || part == "." || part == "..")
      return path + ": asset paths can't have empty, '.' or '..' parts";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// One per Engine, so that every engine (every test) starts with an empty cache.
class AssetSystem final : public System {
 public:
  AssetSystem() : database(Engine::Get().options().contentDir) {
    database.SetFallbackDir(Engine::Get().options().generatedContentDir);
  }
  void Input() override { database.CompleteDue(Time::frameCount()); }
  AssetDatabase database;
};

AssetDatabase* gOverride = nullptr;

[[maybe_unused]] const bool kAssetSystemRegistered = [] {
  // Early in the frame, so that loads finished this frame are seen by this frame's steps.
  Engine::RegisterSystem(-1000, [] { return std::make_unique<AssetSystem>(); });
  return true;
}();

// One log entry per line: "a\nb" gives two. Empty text still gives one empty entry.
void LogLines(const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    Log::Error(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

// Sets every asset reference it meets to null, through the field description, so that loops of
// data assets referring to each other (a zone naming the next, which names the first) are freed.
class AssetReleaser final : public FieldVisitor {
 public:
  // Reports reading because VisitAsset writes to the fields it is shown.
  bool IsReading() const override { return true; }
  void Visit(const char*, bool&, uint32_t) override {}
  void Visit(const char*, int32_t&, uint32_t) override {}
  void Visit(const char*, int64_t&, uint32_t) override {}
  void Visit(const char*, uint32_t&, uint32_t) override {}
  void Visit(const char*, float&, uint32_t) override {}
  void Visit(const char*, double&, uint32_t) override {}
  void Visit(const char*, std::string&, uint32_t) override {}
  void VisitEnum(const char*, int&, const EnumInfo&, uint32_t) override {}
  void VisitRef(const char*, Object*&, const std::type_info&, uint32_t) override {}
  void VisitAsset(const char*, std::shared_ptr<Asset>& asset, const std::type_info&,
                  uint32_t) override {
    asset = nullptr;
  }
  bool BeginObject(const char*, uint32_t) override { return true; }
  void EndObject() override {}
  // Hands the size back unchanged, so that the elements already in a list are the ones visited.
  size_t BeginList(const char*, size_t size, uint32_t) override { return size; }
  void EndList() override {}
  void Error(const char*, const std::string&) override {}
};

AssetDatabase::AssetDatabase(std::string contentDir) : contentDir_(std::move(contentDir)) {}

// The content folder wins over the fallback when both have the file. The error_code overloads make
// an unreadable path count as not found instead of throwing; an empty result means neither folder
// has it.
std::string AssetDatabase::FindFile(const std::string& path) const {
  std::error_code ec;
  fs::path full = fs::path(contentDir_) / path;
  if (fs::is_regular_file(full, ec)) return full.string();
  if (!fallbackDir_.empty()) {
    fs::path generated = fs::path(fallbackDir_) / path;
    if (fs::is_regular_file(generated, ec)) return generated.string();
  }
  return {};
}

// The cache keeps its own pointer to each asset during the loop, so clearing references frees no
// cached asset under the iteration. A data asset still held elsewhere outlives the database with
// its asset references null.
AssetDatabase::~AssetDatabase() {
  AssetReleaser releaser;
  for (auto& [path, asset] : cache_)
    if (auto* data = dynamic_cast<DataAsset*>(asset.get())) data->Describe(releaser);
}

// An override is looked up first, so with one installed this needs no running engine.
AssetDatabase& AssetDatabase::Current() {
  if (gOverride) return *gOverride;
  auto* system = Engine::Get().GetSystem<AssetSystem>();
  if (!system) throw std::logic_error("the engine has no asset database");
  return system->database;
}

// The key includes the leading dot, as fs::path::extension() returns it, and case is ignored:
// ".png" also serves "Door.PNG". Registering an extension again replaces its loader.
void AssetDatabase::RegisterLoader(const std::string& extension, AssetLoader loader) {
  Loaders()[ToLower(extension)] = std::move(loader);
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path) {
  AssetLoadResult r = Current().LoadNow(path);
  if (!r.asset) LogLines(r.error);
  return r.asset;
}

// Unlike Load, logs nothing; the caller gets the error text.
AssetLoadResult AssetDatabase::TryLoad(const std::string& path) { return Current().LoadNow(path); }

void AssetDatabase::LogWrongType(const std::string& path, const Asset& asset,
                                 const std::type_info& wanted) {
  Log::Error(path + ": expected a " + TypeLabel(wanted) + " asset, found a " +
             TypeLabel(typeid(asset)));
}

AssetLoadResult AssetDatabase::LoadNow(const std::string& path) {
  if (auto it = cache_.find(path); it != cache_.end()) return {it->second, {}};
  // Must come before the loading_ check below: this is what lets A refer to B and B back to A,
  // once A's loader has published A. The asset returned here may not be filled in yet.
  if (auto it = inProgress_.find(path); it != inProgress_.end()) return {it->second, {}};
  if (std::string bad = CheckPath(path); !bad.empty()) return {nullptr, bad};

  auto hash = path.find('#');
  if (hash != std::string::npos) {
    std::string file = path.substr(0, hash), name = path.substr(hash + 1);
    if (name.empty()) return {nullptr, path + ": no sub-asset name after '#'"};
    // `file` ends before the first '#', so this goes one level deep, and it shares the file's
    // cached asset between all of its sub-assets.
    AssetLoadResult whole = LoadNow(file);
    if (!whole.asset) return whole;
    auto* container = dynamic_cast<AssetContainer*>(whole.asset.get());
    if (!container) return {nullptr, file + ": has no sub-assets (asked for '" + name + "')"};
    std::shared_ptr<Asset> sub = container->SubAsset(name);
    if (!sub) return {nullptr, file + ": has no sub-asset '" + name + "'"};
    if (sub->path().empty()) sub->SetPath(path);
    cache_[path] = sub;
    return {sub, {}};
  }

  // Reached when an asset is asked for again before its loader published it. With loading_ holding
  // a, b and a new request for a, the message shows "a -> b -> a".
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
    std::string chain;
    for (auto it = std::find(loading_.begin(), loading_.end(), path); it != loading_.end(); ++it)
      chain += *it + " -> ";
    return {nullptr, path + ": refers back to itself while loading (" + chain + path + ")"};
  }
  return LoadFile(path);
}

AssetLoadResult AssetDatabase::LoadFile(const std::string& path) {
  std::string extension = ToLower(fs::path(path).extension().string());
  auto loader = Loaders().find(extension);
  if (loader == Loaders().end())
    return {nullptr, path + ": no loader for " +
                         (extension.empty() ? std::string("files without an extension")
                                            : "'" + extension + "' files")};
  std::string full = FindFile(path);
  if (full.empty())
    return {nullptr, path + ": no such file in the content folder '" + contentDir_ + "'"};

  // loading_ works as a stack, since a loader may load other assets from inside the call. Turning
  // exceptions into an error result lets the pop and the erase below run after a failed load too.
  loading_.push_back(path);
  AssetLoadResult r;
  try {
    r = loader->second(path, full);
  } catch (const std::exception& e) {
    r = {nullptr, path + ": " + e.what()};
  }
  loading_.pop_back();
  inProgress_.erase(path);
  if (!r.asset) {
    if (r.error.empty()) r.error = path + ": the loader gave no asset";
    return r;
  }
  r.error.clear();
  r.asset->SetPath(path);
  // Only successes are cached, so a failed path is tried afresh on the next request.
  cache_[path] = r.asset;
  return r;
}

void AssetDatabase::LoadAsync(const std::string& path, LoadCallback done) {
  Current().pending_.push_back({path, std::move(done), Time::frameCount()});
}

// A failed load completes the task with a null asset; the error text is not passed on, but
// CompleteDue has logged it by then.
Task<std::shared_ptr<Asset>> AssetDatabase::LoadAsync(const std::string& path) {
  TaskCompletionSource<std::shared_ptr<Asset>> done;
  LoadAsync(path, [done](std::shared_ptr<Asset> asset, const std::string&) mutable {
    done.SetResult(std::move(asset));
  });
  return done.GetTask();
}

void AssetDatabase::CompleteDue(uint64_t frame) {
  std::vector<Pending> due, keep;
  // A request made in frame 10 is due from frame 11. pending_ is replaced before any callback
  // runs, so callbacks can queue more loads, which wait for a later frame.
  for (auto& p : pending_) (p.frame < frame ? due : keep).push_back(std::move(p));
  pending_ = std::move(keep);
  for (auto& p : due) {
    AssetLoadResult r = LoadNow(p.path);
    if (!r.asset) LogLines(r.error);
    if (p.done) p.done(r.asset, r.error);
  }
}

void AssetDatabase::UnloadUnused() {
  auto& cache = Current().cache_;
  // Dropping one asset can release the last hold on another (a sprite on its atlas): repeat.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = cache.begin(); it != cache.end();) {
      // A count of one means that the cache is the only holder.
      if (it->second.use_count() == 1) {
        it = cache.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
}

bool AssetDatabase::IsLoaded(const std::string& path) { return Current().cache_.count(path) > 0; }

// For a loader to call before it loads what its asset refers to. The asset must not be null, and
// LoadFile removes the entry when the loader ends, whether it succeeded or not.
void AssetDatabase::PublishLoading(const std::string& path, std::shared_ptr<Asset> asset) {
  asset->SetPath(path);
  Current().inProgress_[path] = std::move(asset);
}

AssetDatabase::Override::Override(std::string contentDir)
    : database_(std::make_unique<AssetDatabase>(std::move(contentDir))), previous_(gOverride) {
  if (Engine::Exists()) database_->SetFallbackDir(Engine::Get().options().generatedContentDir);
  gOverride = database_.get();
}

// Puts back whatever was current before, so nested overrides must end in reverse order of
// creation.
AssetDatabase::Override::~Override() { gOverride = previous_; }

}  // namespace engine
