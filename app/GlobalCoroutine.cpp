#include "app/GlobalCoroutine.h"

#include "app/Boot.h"

namespace game {

engine::Ref<Boot> GlobalCoroutine::Coroutine;

}  // namespace game
