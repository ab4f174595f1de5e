// The causing items of one resolution, indexed so that an item's trigger asks "is this item a
// cause" at once instead of scanning every cause.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Item2;

/// While it lives, indexes one list of causing items. The trigger matching (Item2::Consider...)
/// looks the list it is given up here: a trigger whose only area is `self` then costs one look-up
/// instead of a pass over the causes, so a resolution without a cause (every item its own cause)
/// grows with the items, not with their square. The list must not change while it is indexed, and
/// the index never spans a wait (it is made and dropped within one step). Nested indexes are
/// allowed; the latest one made for a list answers for it.
class CauseIndex {
 public:
  explicit CauseIndex(const std::vector<engine::Ref<Item2>>& causes);
  ~CauseIndex();
  CauseIndex(const CauseIndex&) = delete;
  CauseIndex& operator=(const CauseIndex&) = delete;

  /// The live index of exactly this list (the same object), or null.
  static const CauseIndex* Of(const std::vector<engine::Ref<Item2>>& causes);
  /// Whether the item is among the causes (a destroyed cause is none).
  bool Contains(const Item2* item) const;

 private:
  const std::vector<engine::Ref<Item2>>* list_;
  std::vector<const Item2*> sorted_;
  CauseIndex* outer_;
};

}  // namespace game
