// Clips everything below an object to its rect, without needing a graphic.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Like Mask, for rects that have no graphic of their own (scroll viewports): children are drawn
/// and hit only inside the rect.
class RectMask2D final : public Component {};

}  // namespace engine
