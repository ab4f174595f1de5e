// The asset service through which windows, tables and services load their assets by path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Task.h"
#include "framework/AssetType.h"

namespace game {

/// What the program asks of the asset kit, reached through the service core. Paths are content
/// paths ("GameData/tables.bytes", "Prefabs/UI/UIShop.prefab"). Loaded assets stay loaded.
class IAssetKit {
 public:
  /// Receives the asset, or null when it could not be loaded or is not of the asked type.
  using LoadCallback = std::function<void(std::shared_ptr<engine::Asset> asset)>;

  virtual ~IAssetKit() = default;

  /// Loads at once. Throws std::runtime_error with the asset database's message when the asset
  /// can't be loaded, or when what is at `path` is not a T.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(Load(path, AssetType::Of<T>()));
  }
  /// As Load<T>, for a type known only at run time.
  virtual std::shared_ptr<engine::Asset> Load(const std::string& path, const AssetType& type) = 0;

  /// Loads on a later frame. The task faults (std::runtime_error with the database's message)
  /// when the asset can't be loaded; it yields null when the asset is loaded but not a T.
  template <class T>
  engine::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    std::shared_ptr<engine::Asset> asset = co_await LoadObjectAsync(std::move(path));
    co_return std::dynamic_pointer_cast<T>(std::move(asset));
  }
  /// Loads on a later frame and then calls `done` with the asset when it is of `type`, and with
  /// null otherwise. A failure is not handed to `done` (the asset database logs it).
  virtual void LoadAsync(const std::string& path, const AssetType& type, LoadCallback done) = 0;

  /// Kept for callers that pair loads with releases; loaded assets stay loaded and usable.
  virtual void Release(const std::shared_ptr<engine::Asset>& asset) = 0;

 protected:
  /// The awaitable load behind LoadAsync<T>: the asset, or a fault with the database's message.
  virtual engine::Task<std::shared_ptr<engine::Asset>> LoadObjectAsync(std::string path) = 0;
};

}  // namespace game
