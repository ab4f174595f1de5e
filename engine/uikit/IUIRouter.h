// How the UI kit turns a window's template name into the content path it loads.
#pragma once

#include <string>

namespace engine {

/// Installed in the UI kit; without one the kit loads the name unchanged.
class IUIRouter {
 public:
  virtual ~IUIRouter() = default;
  /// Writes the load path of `name` (a content path without the ".json" of the file) into
  /// `loadPath`; false when the name can't be routed.
  virtual bool Route(const std::string& name, std::string& loadPath) = 0;
};

}  // namespace engine
