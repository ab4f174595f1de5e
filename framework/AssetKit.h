// The asset kit: the program's asset service over the engine's asset database.
#pragma once

#include "framework/IAssetKit.h"
#include "framework/IAssetKitInternal.h"

namespace game {

/// A thin adapter from IAssetKit to engine::AssetDatabase, which reads the offline package (the
/// content folder). It holds no state: the database caches what is loaded and nothing is ever
/// released. Created by AssetKitProvider when it registers, owned by the service core.
class AssetKit final : public IAssetKit, public IAssetKitInternal {
 public:
  using IAssetKit::Load;
  using IAssetKit::LoadAsync;

  std::shared_ptr<engine::Asset> Load(const std::string& path, const AssetType& type) override;
  void LoadAsync(const std::string& path, const AssetType& type, LoadCallback done) override;
  void Release(const std::shared_ptr<engine::Asset>& asset) override;

  /// The database needs no start of its own (the boot checks the package before the core runs).
  engine::Task<engine::StepResult> Start() override;

 protected:
  engine::Task<std::shared_ptr<engine::Asset>> LoadObjectAsync(std::string path) override;
};

}  // namespace game
