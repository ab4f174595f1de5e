/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks.
 * SetLayerName and LoadFile fill the table, and an empty string marks a layer without a name. A
 * name once given stays, so indices and masks already handed out keep their meaning.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Only entry 0 gets text; the other 31 start empty, which means unnamed.
  static std::array<std::string, LayerMask::kLayerCount> names{"Default"};
  return names;
}

}  // namespace

bool LayerMask::SetLayerName(int layer, const std::string& name) {
  auto& names = Names();
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("Layer " + std::to_string(layer) + " can't be named '" + name +
               "': layers run from 0 to " + std::to_string(kLayerCount - 1));
    return false;
  }
  if (name.empty()) {
    Log::Error("Layer " + std::to_string(layer) + " can't be given an empty name");
    return false;
  }
  // Tested before the refusals below, so loading the same names twice succeeds.
  if (names[layer] == name) return true;
  // This also protects layer 0, which has its name from the start.
  if (!names[layer].empty()) {
    Log::Error("Layer " + std::to_string(layer) + " is already named '" + names[layer] +
               "'; it can't be renamed '" + name + "'");
    return false;
  }
  int other = NameToLayer(name);
  if (other >= 0) {
    Log::Error("Layer name '" + name + "' already belongs to layer " + std::to_string(other));
    return false;
  }
  names[layer] = name;
  return true;
}

bool LayerMask::LoadFile(const std::string& path, bool optional, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (optional) return true;
    if (error) *error = path + ": cannot open the file";
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_array() || j.size() > static_cast<size_t>(kLayerCount)) {
    if (error)
      *error = path + ": expected a JSON array of at most " + std::to_string(kLayerCount) +
               " layer names";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string where = path + ": /" + std::to_string(i) + ": ";
    if (!j[i].is_string()) {
      if (error) *error = where + "expected a layer name (string)";
      return false;
    }
    const std::string name = j[i].get<std::string>();
    // Entry 0 is only compared, and empty entries are skipped: ["Default", "", "Water"] names
    // layer 2 and leaves layer 1 alone.
    if (i == 0 ? name != "Default" : !name.empty() && !SetLayerName(static_cast<int>(i), name)) {
      if (error) *error = where + (i == 0 ? "layer 0 is \"Default\"" : "the name is refused");
      return false;
    }
  }
  return true;
}

int LayerMask::NameToLayer(const std::string& name) {
  // Without this, an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  unsigned mask = 0;
  for (const std::string& n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warn("GetMask: no layer is named '" + n + "'");
      continue;
    }
    // Unsigned, so that layer 31 can be shifted into the top bit. Layers 1 and 3 give 2 | 8 = 10,
    // and a repeated name changes nothing.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
