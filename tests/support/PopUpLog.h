// The pop-ups a test scene asked the run director for, read back from the captured log: a scene
// without a window manager can't show them, and the run director says which text it would show.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace poptest {

/// The texts of the pop-ups logged since the capture started, in order.
inline std::vector<std::string> PopUpsLogged() {
  static const std::string kOpen = "the pop-up \"";
  static const std::string kClose = "\" is not shown";
  std::vector<std::string> texts;
  for (const std::string& line : engine::Log::Captured()) {
    const size_t open = line.find(kOpen);
    const size_t close = line.rfind(kClose);
    if (open == std::string::npos || close == std::string::npos || close < open + kOpen.size())
      continue;
    texts.push_back(line.substr(open + kOpen.size(), close - open - kOpen.size()));
  }
  return texts;
}

}  // namespace poptest
