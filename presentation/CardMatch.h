// The matching rules shared by the card text tables: exact sets of areas or types, and member
// lists that allow or exclude values.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Enum.h"

namespace game::cardmatch {

/// Whether `list` holds a, b and c, and no more entries than members were given; `absent` marks a
/// member that is not given. With three members any longer list holding them passes.
template <class E>
bool HoldsExactly(const std::vector<E>& list, E a, E b, E c, E absent) {
  auto has = [&](E x) { return std::find(list.begin(), list.end(), x) != list.end(); };
  if (!has(a) || (b != absent && !has(b)) || (c != absent && !has(c))) return false;
  if (c != absent) return true;
  return list.size() <= (b != absent ? 2u : 1u);
}

/// Whether one list could pass HoldsExactly against both member sets (at most three members).
template <class E>
bool SetsCanMeet(std::vector<E> a, std::vector<E> b) {
  // Two sets of three both accept a list holding their union.
  if (a.size() >= 3 && b.size() >= 3) return true;
  if (a.size() >= 3 || b.size() >= 3) return false;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  return a == b;
}

/// A condition on one value: an empty list allows every value; otherwise the listed values, or
/// every value but those when `excluding`.
template <class E>
bool Allows(const std::vector<E>& list, bool excluding, E value) {
  if (list.empty()) return true;
  const bool listed = std::find(list.begin(), list.end(), value) != list.end();
  return excluding ? !listed : listed;
}

/// Whether some member of the enumeration passes both conditions.
template <class E>
bool CanMeet(const std::vector<E>& a, bool excludingA, const std::vector<E>& b, bool excludingB) {
  for (const auto& member : EnumInfoOf(static_cast<E*>(nullptr)).members) {
    const E v = static_cast<E>(member.second);
    if (Allows(a, excludingA, v) && Allows(b, excludingB, v)) return true;
  }
  return false;
}

}  // namespace game::cardmatch
