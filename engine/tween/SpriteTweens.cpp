#include "engine/tween/SpriteTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

// The adapters hold a handle: the tween system never calls them once the renderer is destroyed,
// and the handle makes that true even for a caller that keeps the getter.
Tween TweenColor(SpriteRenderer* renderer, Color to, float duration) {
  if (!renderer) {
    Log::Warn("A colour tween was asked for a missing sprite renderer; nothing will change");
    return Tween();
  }
  Ref<SpriteRenderer> r(renderer);
  return TweenColor(
      renderer, [r] { return r ? r->color : Color::White(); },
      [r](Color c) {
        if (SpriteRenderer* s = r.Get()) s->color = c;
      },
      to, duration);
}

Tween TweenFade(SpriteRenderer* renderer, float toAlpha, float duration) {
  if (!renderer) {
    Log::Warn("A fade was asked for a missing sprite renderer; nothing will change");
    return Tween();
  }
  Ref<SpriteRenderer> r(renderer);
  return TweenFade(
      renderer, [r] { return r ? r->color : Color::White(); },
      [r](Color c) {
        if (SpriteRenderer* s = r.Get()) s->color = c;
      },
      toAlpha, duration);
}

}  // namespace engine
