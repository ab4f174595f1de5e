// An asset that is a file's bytes as they are: the configuration tables' ".bytes" files.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"

namespace game {

/// The whole content of one ".bytes" file, read by the asset database's loader for that ending
/// (registered when this library is linked). Shared and cached like every asset.
class TextAsset final : public engine::Asset {
 public:
  static constexpr const char* kExtension = ".bytes";

  explicit TextAsset(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace game
