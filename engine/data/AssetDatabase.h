// Loads assets from the content folder by path, synchronously or on a later frame, and keeps them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Task.h"

namespace engine {

/// What a loader hands back: the asset, or an error text (one or more lines, each naming the
/// file and, where it applies, the JSON path).
struct AssetLoadResult {
  std::shared_ptr<Asset> asset;
  std::string error;
};

/// Makes an asset from one file. `path` is the content path ("sprites/Hero.png"), `fullPath` the
/// file on disk. The database sets the asset's path afterwards.
using AssetLoader =
    std::function<AssetLoadResult(const std::string& path, const std::string& fullPath)>;

/// The asset database of the running engine: one per Engine (made by an engine system at its
/// start, so each test starts empty), reading Engine::options().contentDir. Paths are relative
/// to the content folder, with '/' separators. A loaded asset stays cached, so loading a path
/// again gives the same instance, until UnloadUnused drops assets nobody else holds. Loaders are
/// registered per file extension at start-up by the libraries that know the format. When the
/// database goes (engine teardown), cached data assets drop their asset references, so that
/// loops between them are freed; a loop also keeps its assets from UnloadUnused.
class AssetDatabase {
 public:
  explicit AssetDatabase(std::string contentDir);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  /// The database loads go to: the engine's, unless a content check has put another in place.
  static AssetDatabase& Current();
  /// Registers the loader for an extension with its dot (".png"); matched without case.
  static void RegisterLoader(const std::string& extension, AssetLoader loader);

  /// Loads (or finds in the cache) the asset at `path`; "file#name" asks the file's container for
  /// a sub-asset. On failure logs every error and returns null.
  static std::shared_ptr<Asset> Load(const std::string& path);
  /// As Load, and null (with an error logged) when the asset is not a T.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    std::shared_ptr<Asset> a = Load(path);
    if (!a) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(a);
    if (!typed) LogWrongType(path, *a, typeid(T));
    return typed;
  }
  /// As Load, but hands the error back instead of logging it.
  static AssetLoadResult TryLoad(const std::string& path);

  /// Called with the asset (null on failure, with the error text, which is also logged).
  using LoadCallback = std::function<void(std::shared_ptr<Asset> asset, const std::string& error)>;
  /// Loads on a later frame, on the main thread, at the start of the frame (before the per-frame
  /// steps); even a cached asset completes no earlier than the next frame. Pending loads are
  /// dropped without a call when the engine goes away.
  static void LoadAsync(const std::string& path, LoadCallback done);
  /// The awaitable form: completes as above with the asset, or with null on failure (logged).
  static Task<std::shared_ptr<Asset>> LoadAsync(const std::string& path);
  /// As LoadAsync, and null (with an error logged) when the asset is not a T.
  template <class T>
  static Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    std::shared_ptr<Asset> a = co_await LoadAsync(path);
    if (!a) co_return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(a);
    if (!typed) LogWrongType(path, *a, typeid(T));
    co_return typed;
  }

  /// Drops cached assets that nothing outside the cache holds; a later load reads them afresh.
  static void UnloadUnused();
  /// Whether `path` is in the cache now.
  static bool IsLoaded(const std::string& path);

  /// For loaders that fill an asset in place (data assets): while the loader runs, loads of the
  /// same path (from assets it refers to) get this instance instead of failing as a cycle.
  static void PublishLoading(const std::string& path, std::shared_ptr<Asset> asset);

  const std::string& contentDir() const { return contentDir_; }
  /// The file behind a content path: in the content folder, else in the generated-content folder;
  /// empty when neither has it.
  std::string FindFile(const std::string& path) const;
  /// Adds a folder that is searched after the content folder (the generated placeholders).
  void SetFallbackDir(std::string dir) { fallbackDir_ = std::move(dir); }

  /// Makes a fresh database over another folder current until destroyed (content checks).
  class Override {
   public:
    explicit Override(std::string contentDir);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    std::unique_ptr<AssetDatabase> database_;
    AssetDatabase* previous_;
  };

  /// Completes the asynchronous loads requested before `frame` (the engine calls this).
  void CompleteDue(uint64_t frame);

 private:
  static void LogWrongType(const std::string& path, const Asset& asset,
                           const std::type_info& wanted);
  AssetLoadResult LoadNow(const std::string& path);
  AssetLoadResult LoadFile(const std::string& path);

  struct Pending {
    std::string path;
    LoadCallback done;
    uint64_t frame;
  };
  std::string contentDir_;
  std::string fallbackDir_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> inProgress_;
  std::vector<std::string> loading_;  // paths whose loaders are running, outermost first
  std::vector<Pending> pending_;
};

}  // namespace engine
