#include "framework/NTPManager.h"

namespace game {

engine::Task<engine::StepResult> NTPManager::Start() { co_return std::nullopt; }

void NTPManager::Quit() {
  // TODO(network time): close the exchange's socket and end the one-second tick here once Sync
  // and StartTick exist; until then neither can be open.
}

}  // namespace game
