// Base of everything the engine owns and hands out by handle: game objects and components.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Every engine object holds a slot in one table; a slot's generation changes when its object is
/// freed, so a stale handle can never reach a newer object that reuses the slot. An object is
/// "destroyed" from the moment it is marked, although its memory lives until the end of the frame.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// True once Destroy has marked the object (or it has been freed).
  bool IsDestroyed() const { return destroyed_; }
  uint32_t SlotIndex() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  /// A number unique to this object for the life of the process.
  uint64_t InstanceId() const { return (uint64_t(generation_) << 32) | slot_; }

  /// The live (not destroyed) object in a slot with the given generation, or null. Inline: every
  /// handle dereference comes through here.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (s.generation != generation || !s.object || s.object->destroyed_) return nullptr;
    return s.object;
  }

 protected:
  Object();
  void MarkDestroyedFlag() { destroyed_ = true; }

 private:
  friend class World;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The slot table. Set up before any code runs and gone after everything else, so it outlives
  // every Engine and handles from an earlier engine stay null.
  static constinit inline std::vector<Slot> slots_;
  static constinit inline std::vector<uint32_t> freeSlots_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool destroyed_ = false;
};

}  // namespace engine
