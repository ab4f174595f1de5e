#include "engine/core/EngineScoped.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {
// Filled during static initialisation, from other files too, so it is built on first use.
std::vector<EngineScoped::Reset>& Resets() {
  static std::vector<EngineScoped::Reset> resets;
  return resets;
}
}  // namespace

bool EngineScoped::Register(Reset reset) {
  if (reset) Resets().push_back(reset);
  return true;
}

void EngineScoped::ResetAll() {
  // By index: a reset that registers another (it should not) must not invalidate the loop.
  for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

}  // namespace engine
