/*
 * Holds one process-wide callback and runs it on each lookup, so the answer follows the run
 * layer's current object.
 */
#include "app/IRunSettings.h"

#include <utility>

#include "engine/core/EngineScoped.h"

namespace game {

namespace {
IRunSettings::Provider& TheProvider() {
  // Built on first use, so static initialisation order cannot matter.
  static IRunSettings::Provider provider;
  return provider;
}
}  // namespace

PD_RESET_WITH_ENGINE(RunSettingsProvider) { TheProvider() = nullptr; }

void IRunSettings::Register(Provider provider) { TheProvider() = std::move(provider); }

IRunSettings* IRunSettings::Registered() {
  const Provider& provider = TheProvider();
  // Calling an empty std::function would throw, so unregistered answers null.
  return provider ? provider() : nullptr;
}

}  // namespace game
