#include "app/ZellMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

engine::Ref<ZellMain> ZellMain::s_instance;

void ZellMain::OnCreate() {
  if (s_instance && s_instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  s_instance = this;
  gameObject()->DontDestroyOnLoad();
}

PD_REGISTER_COMPONENT(ZellMain) {}

}  // namespace game
