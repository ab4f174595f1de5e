// Whether a file that could not be read was kept beside the others for a look.
#pragma once

#include <string>
#include <vector>

#include "engine/save/MemoryFileLayer.h"

namespace testing_support {

/// True when `folder` holds a file named "<name>.damaged..." with exactly `bytes`.
inline bool KeptAside(engine::MemoryFileLayer& files, const std::string& folder,
                      const std::string& name, const std::string& bytes) {
  std::vector<std::string> names;
  files.List(folder, names);
  for (const std::string& n : names)
    if (n.rfind(name + ".damaged", 0) == 0 && files.FileContent(folder + "/" + n) == bytes)
      return true;
  return false;
}

}  // namespace testing_support
