// How lists of item types match (the rule is stated in the header).
#include "items/ItemTypeMatching.h"

#include "items/SharedList.h"

namespace game {

using ItemType = Item2Types::ItemType;

bool ShareItemTypes(const std::vector<ItemType>& a, const std::vector<ItemType>& b) {
  for (ItemType t : a)
    if (Contains(b, t)) return true;
  return false;
}

bool MatchesItemTypes(const std::vector<ItemType>& itemTypes, const std::vector<ItemType>& wanted) {
  return Contains(wanted, ItemType::Any) || ShareItemTypes(itemTypes, wanted);
}

}  // namespace game
