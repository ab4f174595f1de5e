#include "items/CauseIndex.h"

#include <algorithm>

#include "items/Item2.h"

namespace game {

namespace {
// The innermost live index; the game is single-threaded.
CauseIndex* s_latest = nullptr;
}  // namespace

CauseIndex::CauseIndex(const std::vector<engine::Ref<Item2>>& causes)
    : list_(&causes), outer_(s_latest) {
  sorted_.reserve(causes.size());
  for (const engine::Ref<Item2>& cause : causes)
    if (const Item2* item = cause.Get()) sorted_.push_back(item);
  std::sort(sorted_.begin(), sorted_.end());
  s_latest = this;
}

CauseIndex::~CauseIndex() {
  // Indexes end in the reverse order of their making (each lives in one scope).
  s_latest = outer_;
}

const CauseIndex* CauseIndex::Of(const std::vector<engine::Ref<Item2>>& causes) {
  for (const CauseIndex* index = s_latest; index; index = index->outer_)
    if (index->list_ == &causes) return index;
  return nullptr;
}

bool CauseIndex::Contains(const Item2* item) const {
  return std::binary_search(sorted_.begin(), sorted_.end(), item);
}

}  // namespace game
