/*
 * Writes an info log line with the owning object's name when the component is destroyed.
 */
#include "progression/DestroyTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(DestroyTest) {}

void DestroyTest::OnDestroy() {
  engine::Log::Info("DestroyTest -> OnDestroy " + gameObject()->name());
}

}  // namespace game
