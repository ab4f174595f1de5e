/*
 * Keeps one process-wide list of layer names, where a name's position is its place in the draw
 * order. Declare does all the writing: LoadFile and Reset both end in it, so its rules hold for
 * the whole list. An index holds only until the next Declare, which is why components store the
 * name and look it up again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
  std::vector<std::string> names{SortingLayers::kDefault};
  std::set<std::string> warned;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SortingLayers::Declare(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  // Without "Default" in the input, {"Back", "Front"} becomes Default 0, Back 1, Front 2; {"Back",
  // "Default"} keeps Default at 1.
  if (std::find(out.begin(), out.end(), kDefault) == out.end()) out.insert(out.begin(), kDefault);
  S().names = std::move(out);
  S().warned.clear();
}

bool SortingLayers::LoadFile(const std::string& path, bool optional, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (optional) return true;
    if (error) *error = path + ": cannot open the file";
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    if (error) *error = path + ": expected a JSON array of sorting layer names";
    return false;
  }
  // Names are gathered apart from the live list, so a bad entry halfway through changes nothing.
  std::vector<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) {
      if (error) *error = path + ": /" + std::to_string(i) + ": expected a layer name (string)";
      return false;
    }
    names.push_back(j[i].get<std::string>());
  }
  Declare(names);
  return true;
}

void SortingLayers::Reset() { Declare({}); }

int SortingLayers::IndexOf(const std::string& name) {
  State& s = S();
  auto it = std::find(s.names.begin(), s.names.end(), name);
  if (it != s.names.end()) return int(it - s.names.begin());
  if (s.warned.insert(name).second)
    Log::Warn("unknown sorting layer '" + name + "', drawing on 'Default'");
  // Declare guarantees that kDefault is present, so this search cannot run off the end.
  return int(std::find(s.names.begin(), s.names.end(), kDefault) - s.names.begin());
}

bool SortingLayers::Exists(const std::string& name) {
  const auto& n = S().names;
  return std::find(n.begin(), n.end(), name) != n.end();
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

}  // namespace engine
