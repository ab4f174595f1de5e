// The list of uploaders that receive the ad revenue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/ZellThirdUploader.h"

namespace game {

/// Holds the uploaders in the order added: the attribution SDK's, and the helper class
/// "ZellNameSpace.ZellThirdHelper" when the program has one (ZellClassRegistry; the game has
/// none). One per running engine; main thread.
class ZellThirdUpload {
 public:
  static constexpr const char* kHelperClass = "ZellNameSpace.ZellThirdHelper";
  static ZellThirdUpload& Instance();

  /// Adds the uploaders and initialises each with the platform settings. A helper class that is
  /// not an uploader is logged as a cast error and left out.
  void Init(const PlatformInfo& pinfo);
  void IncRevenue(float revenue);
  const std::vector<std::unique_ptr<ZellThirdUploader>>& uploaders() const { return uploaders_; }

 private:
  std::vector<std::unique_ptr<ZellThirdUploader>> uploaders_;
};

}  // namespace game
