#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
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
  if (names[layer] == name) return true;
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

int LayerMask::NameToLayer(const std::string& name) {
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
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
