// Colour and alpha tweens of sprite renderers.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;

/// Tweens the renderer's colour; the renderer is the target.
Tween TweenColor(SpriteRenderer* renderer, Color to, float duration);
/// Tweens only the alpha of the renderer's colour; the renderer is the target.
Tween TweenFade(SpriteRenderer* renderer, float toAlpha, float duration);

}  // namespace engine
