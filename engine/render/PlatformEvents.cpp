/*
 * Holds one process-wide pair of vectors, created on first use. Pointer and key events are kept
 * apart, so their order relative to each other is not recorded.
 */
#include "engine/render/PlatformEvents.h"

namespace engine {
namespace {
struct Queues {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
};
Queues& Q() {
  static Queues q;
  return q;
}
}  // namespace

void PlatformEvents::PushPointer(const PointerEvent& e) { Q().pointers.push_back(e); }
void PlatformEvents::PushKey(const KeyEvent& e) { Q().keys.push_back(e); }

std::vector<PointerEvent> PlatformEvents::TakePointerEvents() {
  std::vector<PointerEvent> out;
  // Swapping empties the queue before the caller handles anything, so events pushed meanwhile wait
  // for the next take.
  out.swap(Q().pointers);
  return out;
}

std::vector<KeyEvent> PlatformEvents::TakeKeyEvents() {
  std::vector<KeyEvent> out;
  out.swap(Q().keys);
  return out;
}

void PlatformEvents::Clear() {
  Q().pointers.clear();
  Q().keys.clear();
}

}  // namespace engine
