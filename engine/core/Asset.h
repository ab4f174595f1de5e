// Base of everything loaded from content by path: templates, data assets, textures, sprites, clips.
#pragma once

#include <string>

namespace engine {

/// An asset is shared (std::shared_ptr) and identified by its content path, which is stable across
/// runs; saves refer to assets by that path. A sub-asset (a sprite inside an atlas) has a path of
/// the form "file#name".
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  void SetPath(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

}  // namespace engine
