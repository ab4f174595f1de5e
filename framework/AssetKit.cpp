/*
 * Passes loads on to the engine's asset database and turns its results into the forms that callers
 * of the kit expect. The blocking load and the task report a failure as a std::runtime_error,
 * while the callback form reports it as a null asset.
 */
#include "framework/AssetKit.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeLabel.h"

namespace game {

std::shared_ptr<engine::Asset> AssetKit::Load(const std::string& path, const AssetType& type) {
  engine::AssetLoadResult loaded = engine::AssetDatabase::TryLoad(path);
  if (!loaded.asset) throw std::runtime_error(loaded.error);
  // An asset of another class is an error here, not a null result, and the message names both
  // types.
  if (!type.Matches(*loaded.asset))
    throw std::runtime_error(path + ": expected a " + type.name() + " asset, found a " +
                             engine::TypeLabel(typeid(*loaded.asset)));
  return loaded.asset;
}

engine::Task<std::shared_ptr<engine::Asset>> AssetKit::LoadObjectAsync(std::string path) {
  // Turns the database's callback into a task: the callback completes this source with the asset
  // or an exception, and the coroutine awaits it.
  engine::TaskCompletionSource<std::shared_ptr<engine::Asset>> done;
  engine::AssetDatabase::LoadAsync(
      path, [done](std::shared_ptr<engine::Asset> asset, const std::string& error) mutable {
        if (asset) {
          done.TrySetResult(std::move(asset));
        } else {
          done.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
        }
      });
  co_return co_await done.GetTask();
}

void AssetKit::LoadAsync(const std::string& path, const AssetType& type, LoadCallback done) {
  engine::AssetDatabase::LoadAsync(
      path,
      [type, done = std::move(done)](std::shared_ptr<engine::Asset> asset, const std::string&) {
        if (!done) return;
        // A failed load and an asset of the wrong type look the same to the caller.
        done(asset && type.Matches(*asset) ? std::move(asset) : nullptr);
      });
}

void AssetKit::Release(const std::shared_ptr<engine::Asset>&) {}

engine::Task<engine::StepResult> AssetKit::Start() { co_return std::nullopt; }

}  // namespace game
