// A list held by reference, so that shallow copies of a record share it with their source, and
// the membership test of the game's lists.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

/// The item records that have a shallow Clone (effects, item status effects, modifiers) share
/// their lists with the record they were cloned from: appending to the clone's list appends to
/// the source's as well. SharedList gives a record member exactly that: copying a SharedList
/// copies the reference, never the elements. It always holds a list (moving falls back to
/// copying), so holders need no null checks. Reach the vector itself through * or ->.
template <class T>
class SharedList {
 public:
  SharedList() : items_(std::make_shared<std::vector<T>>()) {}
  SharedList(std::initializer_list<T> init) : items_(std::make_shared<std::vector<T>>(init)) {}
  SharedList(const SharedList&) = default;
  SharedList& operator=(const SharedList&) = default;

  std::vector<T>& operator*() const { return *items_; }
  std::vector<T>* operator->() const { return items_.get(); }

  size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T& operator[](size_t i) const { return (*items_)[i]; }
  auto begin() const { return items_->begin(); }
  auto end() const { return items_->end(); }

  /// True when both hold the very same list.
  bool SharesWith(const SharedList& other) const { return items_ == other.items_; }

 private:
  std::shared_ptr<std::vector<T>> items_;
};

/// Describes a shared list as an ordinary list: content and saves hold its elements by value.
template <class T>
void Field(engine::FieldVisitor& v, const char* name, SharedList<T>& list,
           uint32_t flags = engine::kFieldNone) {
  engine::Field(v, name, *list, flags);
}

/// True when `list` holds `value` (compared with ==).
template <class T>
bool Contains(const std::vector<T>& list, const std::type_identity_t<T>& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace game
