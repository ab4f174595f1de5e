/*
 * Closes the window on a click, if its entity still exists.
 */
#include "engine/uikit/UIMask.h"

#include "engine/uikit/UIEntity.h"

namespace engine {

void UIMask::OnPointerClick(PointerEventData&) {
  if (auto window = window_.lock()) window->DestroyObjects();
}

}  // namespace engine
