// The process-wide handle to the boot behaviour.
#pragma once

#include "engine/core/Ref.h"

namespace game {

class Boot;

/// Lets later parts reach the boot behaviour (the app service hangs the procedure owner below
/// the boot object through it, so that the procedures survive scene loads with it). Set when the
/// boot object is created; reads as null once it is destroyed, and is cleared with each Engine.
class GlobalCoroutine {
 public:
  static engine::Ref<Boot> Coroutine;
};

}  // namespace game
