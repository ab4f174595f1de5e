// Designer records stored as their own content files: zones, characters, run variants.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/data/DataAssetRegistry.h"

namespace engine {

class FieldVisitor;

/// Base of every data asset type. A type derives from it, describes its fields, and registers
/// with PD_REGISTER_DATA_ASSET. Its file is {"type": "ZoneData", "fields": {...}}; the asset
/// database makes one shared instance per path, so code compares data assets by identity.
class DataAsset : public Asset {
 public:
  virtual void Describe(FieldVisitor& v);
  /// Checks rules across fields once they are all read (rows of a table that must not overlap);
  /// each problem goes into `errors`, which makes the load fail. The default checks nothing.
  virtual void CheckLoaded(const std::string& path, std::vector<std::string>& errors);

  /// The registered type name.
  std::string TypeName() const;
  /// The file name without folder and extension ("Dungeon" for "zones/Dungeon.json"): the name
  /// the game knows the asset by.
  std::string name() const;

  /// Makes and fills a data asset from the JSON of its file. Asset references load at once; a
  /// reference back to this file (directly or round a loop) gets this same instance. Null with
  /// every problem in `errors` when anything is wrong, except a picture or sound that fails to
  /// load: that is logged, its field stays null and the asset is kept (in missingMedia()).
  static std::shared_ptr<DataAsset> FromJson(const std::string& path, const nlohmann::json& file,
                                             std::vector<std::string>& errors);

  /// The pictures and sounds that failed to load with the asset, for the content check.
  const std::vector<std::string>& missingMedia() const { return missingMedia_; }

 private:
  std::vector<std::string> missingMedia_;
};

}  // namespace engine
