// The handler for a pointer that rests over an object, called once per frame.
#pragma once

#include "engine/ui/PointerEvents.h"

namespace engine {

/// Called every frame, after the frame's pointer events, on the object the pointer rests over
/// (the same object that got the enter event), until the pointer leaves it.
class IPointerStayHandler {
 public:
  virtual ~IPointerStayHandler() = default;
  virtual void OnPointerStay(PointerEventData& e) = 0;
};

}  // namespace engine
