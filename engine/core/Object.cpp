#include "engine/core/Object.h"

namespace engine {

Object::Object() {
  if (!freeSlots_.empty()) {
    slot_ = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot_].object = this;
  generation_ = slots_[slot_].generation;
}

Object::~Object() {
  Slot& s = slots_[slot_];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // never hand out generation 0 again after a wrap
  freeSlots_.push_back(slot_);
}

}  // namespace engine
