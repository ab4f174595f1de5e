#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The slot table outlives every Engine so that handles from an earlier engine stay null.
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // never hand out generation 0 again after a wrap
  t.free.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  if (s.generation != generation || !s.object || s.object->destroyed_) return nullptr;
  return s.object;
}

}  // namespace engine
