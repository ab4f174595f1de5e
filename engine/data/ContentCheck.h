// The content check: loads every content file headless and lists every problem.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// Loads every .json file under `dir` (templates, data assets, scenes) as content rooted at
/// `dir`, with a cache of its own, and builds every template and scene once with all their asset
/// references resolved. Returns every problem, one line each ("templates/A.json: /children/0/
/// components/1/fields/icon: ..."), in file order; empty when all is well. Runs inside the
/// current engine, or makes a headless one for the check when none is running.
std::vector<std::string> CheckContent(const std::string& dir);

}  // namespace engine
