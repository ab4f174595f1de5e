// Generation-checked handles to engine objects.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A handle to an engine object of type T. It reads as null as soon as its target is destroyed,
/// even while the target's memory still exists until the end of the frame. Copy freely; it never
/// owns anything. Code keeps Refs, never raw pointers, across a wait.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* p) {             // NOLINT
    if (p) {
      const Object* o = p;
      slot_ = o->SlotIndex();
      gen_ = o->Generation();
      set_ = true;
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : slot_(other.slot_), gen_(other.gen_), set_(other.set_) {}  // NOLINT

  T* Get() const {
    if (!set_) return nullptr;
    Object* o = Object::Resolve(slot_, gen_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  /// True when the handle was set to an object at some point, destroyed or not.
  bool WasSet() const { return set_; }
  void Reset() { *this = Ref(); }

  /// Identity comparison: two handles are equal when they were made from the same object.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return set_ == o.set_ && (!set_ || (slot_ == o.slot_ && gen_ == o.gen_));
  }
  bool operator==(std::nullptr_t) const { return IsNull(); }
  bool operator==(const T* p) const { return *this == Ref(const_cast<T*>(p)); }

  uint32_t Slot() const { return slot_; }
  uint32_t Gen() const { return gen_; }

 private:
  template <class U>
  friend class Ref;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
  bool set_ = false;
};

/// Downcast of a handle; null when the target is gone or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<uint64_t>()((uint64_t(r.Gen()) << 32) | r.Slot());
  }
};
