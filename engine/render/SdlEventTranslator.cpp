/*
 * Reads one SDL event at a time and queues its meaning as a pointer or key event. Mouse and finger
 * positions both pass through FromWindow, which relies on the sizes and view set beforehand.
 * Touches also go through a slot table that lasts between events, so a finger keeps one pointer id
 * from down to up.
 */
#include "engine/render/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/PlatformEvents.h"

namespace engine {
namespace {
constexpr int64_t kFree = -1;
}

void SdlEventTranslator::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
  // At least 1, because FromWindow divides by the window size.
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  drawableW_ = std::max(drawableW, 1);
  drawableH_ = std::max(drawableH, 1);
}

// With a 540 wide window and a 1080 wide drawable, x = 100 becomes device x = 200 before the view
// maps it.
Vec2 SdlEventTranslator::FromWindow(float x, float y) const {
  Vec2 device{x * float(drawableW_) / float(windowW_), y * float(drawableH_) / float(windowH_)};
  return view_.DeviceToReference(device);
}

// Entries are freed but never erased, so the other fingers' indices hold still. With fingers A and
// B in slots 0 and 1, lifting A frees 0; the next touch takes 0 and B stays 1.
int SdlEventTranslator::FingerSlot(int64_t fingerId, bool assign) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == fingerId) return int(i);
  if (!assign) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == kFree) {
      fingers_[i] = fingerId;
      return int(i);
    }
  fingers_.push_back(fingerId);
  return int(fingers_.size() - 1);
}

void SdlEventTranslator::ReleaseFinger(int64_t fingerId) {
  for (auto& f : fingers_)
    if (f == fingerId) f = kFree;
}

bool SdlEventTranslator::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (Engine::Exists()) Engine::Get().Quit();
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
      PlatformEvents::PushPointer(
          {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
           FromWindow(float(e.button.x), float(e.button.y)),
           e.button.button == SDL_BUTTON_RIGHT ? PointerEvent::kRightMouse : -1});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      PlatformEvents::PushPointer(
          {PointerEvent::Type::Move, FromWindow(float(e.motion.x), float(e.motion.y)), -1});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int64_t id = int64_t(e.tfinger.fingerId);
      int slot = FingerSlot(id, e.type == SDL_FINGERDOWN);
      if (slot < 0) return false;  // motion or lift of a finger we never saw go down
      // SDL gives finger positions as 0 to 1 fractions of the window, so they are scaled to window
      // units first.
      Vec2 p = FromWindow(e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_));
      PointerEvent::Type type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                         : PointerEvent::Type::Move;
      // The slot was read above, so the Up event still carries the id being freed.
      if (e.type == SDL_FINGERUP) ReleaseFinger(id);
      PlatformEvents::PushPointer({type, p, slot});
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Holding a key queues a single down event.
      if (e.key.repeat) return false;
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (name.empty()) return false;
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return char(std::tolower(c)); });
      PlatformEvents::PushKey({name, e.type == SDL_KEYDOWN});
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
