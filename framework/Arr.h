// Array helpers over std::vector: merging, slicing, shuffling and the list operations of a stack
// and a queue. A missing predicate or function throws std::invalid_argument("Must set a ...").
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Internal.h"

namespace game {

// Public functions that take a const vector, or one by value, leave the caller's vector alone;
// those that take a plain reference or a pointer change it. A std::function parameter can't be
// deduced from a lambda, so a call that passes one names the template arguments, as in
// Filter<int>(v, ...).
class Arr {
 public:
  // Joins the arrays in the order given; empty ones add nothing.
  template <class T>
  static std::vector<T> Merge(const std::vector<std::vector<T>>& arrays) {
    std::vector<T> out;
    for (const auto& a : arrays) out.insert(out.end(), a.begin(), a.end());
    return out;
  }

  /// Each position in turn swapped with a random position from 0 to length - 2.
  template <class T>
  static std::vector<T> Shuffle(std::vector<T> sources,
                                std::optional<uint32_t> seed = std::nullopt) {
    // Shorter arrays must leave here: size() - 2 is unsigned and would wrap to a huge upper bound
    // below.
    if (sources.size() < 2) return sources;
    std::mt19937 random = Internal::MakeRandom(seed);
    std::uniform_int_distribution<size_t> pick(0, sources.size() - 2);
    for (size_t i = 0; i < sources.size(); ++i) std::swap(sources[i], sources[pick(random)]);
    return sources;
  }

  /// `number` (at least 1) elements of a shuffled copy; an empty source gives `number` empty
  /// (default) elements.
  template <class T>
  static std::vector<T> Rand(const std::vector<T>& sources, int number = 1) {
    // A count of zero or less is treated as 1.
    const size_t n = size_t(std::max(number, 1));
    if (sources.empty()) return std::vector<T>(n);
    std::vector<T> shuffled = Shuffle(sources);
    // A non-empty source never gives more than it has: asking for 5 of 3 elements gives 3.
    shuffled.resize(std::min(n, shuffled.size()));
    return shuffled;
  }

  /// Removes the normalised range, puts `replacement` in its place and gives the removed ones.
  template <class T>
  static std::vector<T> Splice(std::vector<T>& sources, int start,
                               std::optional<int> length = std::nullopt,
                               const std::vector<T>& replacement = {}) {
    auto r = Internal::NormalizationPosition(int(sources.size()), start, length);
    auto from = sources.begin() + r.start, to = from + r.length;
    // Copied out before the erase, which destroys the originals.
    std::vector<T> removed(from, to);
    sources.erase(from, to);
    // The position is worked out afresh, because the erase has invalidated `from` and `to`.
    sources.insert(sources.begin() + r.start, replacement.begin(), replacement.end());
    return removed;
  }

  /// Drops `position` elements from the front (positive) or the back (negative).
  template <class T>
  static void Cut(std::vector<T>& source, int position) {
    // Widened to 64 bits before the sign changes, since the lowest int has no positive
    // counterpart. The count is capped at the size: Cut by -2 leaves {1} of {1, 2, 3}, and Cut by
    // 5 leaves nothing.
    const size_t n = std::min(size_t(position < 0 ? -int64_t(position) : position), source.size());
    if (position < 0)
      source.erase(source.end() - ptrdiff_t(n), source.end());
    else
      source.erase(source.begin(), source.begin() + ptrdiff_t(n));
  }

  // Splits into runs of `size` elements, the last one holding what remains: five elements in
  // chunks of 2 give 2, 2 and 1. A size below 1 counts as 1, which also keeps the loop moving
  // forward. An empty source gives no chunks.
  template <class T>
  static std::vector<std::vector<T>> Chunk(const std::vector<T>& sources, int size = 1) {
    const size_t step = size_t(std::max(size, 1));
    std::vector<std::vector<T>> out;
    for (size_t i = 0; i < sources.size(); i += step)
      out.emplace_back(sources.begin() + ptrdiff_t(i),
                       sources.begin() + ptrdiff_t(std::min(i + step, sources.size())));
    return out;
  }

  /// A copy with `length` copies of `value` inserted at `start` (cut at the end).
  template <class T>
  static std::vector<T> Fill(int start, int length, const T& value, std::vector<T> sources = {}) {
    if (start < 0) throw std::invalid_argument("start should not be less than 0.");
    if (length <= 0) throw std::invalid_argument("length should be greater than 0.");
    // A start past the end appends. Fill(1, 2, 9, {4, 5}) gives {4, 9, 9, 5}.
    const size_t at = std::min(size_t(start), sources.size());
    sources.insert(sources.begin() + ptrdiff_t(at), size_t(length), value);
    return sources;
  }

  // Takes out the elements for which the predicate gives `expected` and returns them; the rest
  // stay in `sources`, both in their old order. With an "is even" predicate, {1, 2, 3, 4} returns
  // {2, 4} and keeps {1, 3}; with `expected` false it is the other way round.
  template <class T>
  static std::vector<T> Remove(std::vector<T>& sources,
                               const std::function<bool(const T&)>& predicate,
                               bool expected = true) {
    Need(bool(predicate), "predicate");
    std::vector<T> removed, kept;
    // Elements are moved, not copied, into one of the two lists, so `sources` holds emptied values
    // until `kept` replaces it.
    for (T& v : sources) (predicate(v) == expected ? removed : kept).push_back(std::move(v));
    sources = std::move(kept);
    return removed;
  }

  // The copying counterpart of Remove: gives the elements for which the predicate equals
  // `expected` and leaves the source as it was.
  template <class T>
  static std::vector<T> Filter(const std::vector<T>& sources,
                               const std::function<bool(const T&)>& predicate,
                               bool expected = true) {
    Need(bool(predicate), "predicate");
    std::vector<T> out;
    for (const T& v : sources)
      if (predicate(v) == expected) out.push_back(v);
    return out;
  }

  // R comes first among the template parameters, so a call with a lambda reads Map<std::string,
  // int>(v, ...). The results keep the order of the source.
  template <class R, class T>
  static std::vector<R> Map(const std::vector<T>& source, const std::function<R(const T&)>& fn) {
    Need(bool(fn), "function");
    std::vector<R> out;
    out.reserve(source.size());
    for (const T& v : source) out.push_back(fn(v));
    return out;
  }

  /// Removes and gives the last element.
  template <class T>
  static T Pop(std::vector<T>* sources) {
    // Must come first, as back() on an empty vector is undefined.
    NotEmpty(sources);
    T v = std::move(sources->back());
    sources->pop_back();
    return v;
  }
  /// Removes and gives the first element.
  template <class T>
  static T Shift(std::vector<T>* sources) {
    NotEmpty(sources);
    T v = std::move(sources->front());
    // Moves all remaining elements down by one, so the cost grows with the length of the vector.
    sources->erase(sources->begin());
    return v;
  }
  // Appends the elements and gives the new length.
  template <class T>
  static int Push(std::vector<T>& sources, const std::vector<T>& elements) {
    sources.insert(sources.end(), elements.begin(), elements.end());
    return int(sources.size());
  }
  // Puts the elements in front, keeping their own order, and gives the new length: {1, 2} before
  // {3} leaves {1, 2, 3} and returns 3.
  template <class T>
  static int Unshift(std::vector<T>& sources, const std::vector<T>& elements) {
    sources.insert(sources.begin(), elements.begin(), elements.end());
    return int(sources.size());
  }

  /// The fold's result as text.
  template <class T, class A>
  static std::string Reduce(const std::vector<T>& sources,
                            const std::function<A(const A&, const T&)>& fn, A initial) {
    Need(bool(fn), "function");
    // Folds from first to last, so an empty source gives `initial` itself as text. Summing {1, 2,
    // 3} from 0 gives "6".
    for (const T& v : sources) initial = fn(initial, v);
    // Decided at compile time: std::to_string takes no strings, so that branch must not be
    // compiled for a text result.
    if constexpr (std::is_convertible_v<A, std::string>)
      return std::string(initial);
    else
      return std::to_string(initial);
  }

  // A copy of the normalised range, worked out the same way as in Splice.
  template <class T>
  static std::vector<T> Slice(const std::vector<T>& sources, int start = 0,
                              std::optional<int> length = std::nullopt) {
    auto r = Internal::NormalizationPosition(int(sources.size()), start, length);
    return {sources.begin() + r.start, sources.begin() + r.start + r.length};
  }

  // Gives just the chosen range, reversed, and not the whole array with that range turned round.
  template <class T>
  static std::vector<T> Reverse(const std::vector<T>& sources, int start = 0,
                                std::optional<int> length = std::nullopt) {
    std::vector<T> out = Slice(sources, start, length);
    std::reverse(out.begin(), out.end());
    return out;
  }

  /// The first index at which all of `match` occurs, or -1.
  template <class T>
  static int IndexOf(const std::vector<T>& source, const std::vector<T>& match) {
    // std::search finds an empty sequence at the very start, which would read as index 0.
    if (match.empty()) return -1;
    auto it = std::search(source.begin(), source.end(), match.begin(), match.end());
    return it == source.end() ? -1 : int(it - source.begin());
  }
  // The first index in `source` whose element is anywhere in `match`, or -1. The order of `match`
  // doesn't matter: {5, 6, 7} with {7, 6} gives 1. An empty `match` gives -1.
  template <class T>
  static int IndexOfAny(const std::vector<T>& source, const std::vector<T>& match) {
    auto it = std::find_first_of(source.begin(), source.end(), match.begin(), match.end());
    return it == source.end() ? -1 : int(it - source.begin());
  }
  // The elements of `sources` that are not in `matches`, with order and duplicates kept: {1, 1, 2,
  // 3} without {2} is {1, 1, 3}. Each element is looked up by a linear search, so T needs just ==.
  template <class T>
  static std::vector<T> Difference(const std::vector<T>& sources, const std::vector<T>& matches) {
    std::vector<T> out;
    for (const T& v : sources)
      if (std::find(matches.begin(), matches.end(), v) == matches.end()) out.push_back(v);
    return out;
  }
  // Takes out and gives the element at `index`. An index outside the array, negative ones
  // included, gives `fallback` and changes nothing.
  template <class T>
  static T RemoveAt(std::vector<T>& sources, int index, T fallback = T()) {
    if (index < 0 || size_t(index) >= sources.size()) return fallback;
    T v = std::move(sources[size_t(index)]);
    sources.erase(sources.begin() + index);
    return v;
  }
  // Tells whether some element satisfies the predicate, and stops at the first that does. That
  // element is copied to `found` when given; without a match `found` keeps its old value.
  template <class T>
  static bool Test(const std::vector<T>& sources, const std::function<bool(const T&)>& predicate,
                   T* found = nullptr) {
    Need(bool(predicate), "predicate");
    for (const T& v : sources)
      if (predicate(v)) {
        if (found) *found = v;
        return true;
      }
    return false;
  }
  /// Replaces the first element that satisfies the predicate, or appends the value.
  template <class T>
  static void Set(std::vector<T>& sources, const std::function<bool(const T&)>& predicate,
                  const T& value) {
    Need(bool(predicate), "predicate");
    for (T& v : sources)
      if (predicate(v)) {
        v = value;
        return;
      }
    // Reached when nothing matched, an empty array included.
    sources.push_back(value);
  }

 private:
  // Builds the whole message from the missing part's name: "predicate" gives "Must set a
  // predicate."
  static void Need(bool present, const char* what) {
    if (!present) throw std::invalid_argument(std::string("Must set a ") + what + ".");
  }
  // The guard of Pop and Shift; a null pointer and an empty array get different messages.
  template <class T>
  static void NotEmpty(const std::vector<T>* sources) {
    if (!sources) throw std::invalid_argument("sources should not be null.");
    if (sources->empty())
      throw std::invalid_argument("The number of elements needs to be greater than 0.");
  }
};

/// The values of a map, in the map's order.
class Dict {
 public:
  // Keys are dropped. A std::map gives its values in key order, an unordered map in its
  // unspecified iteration order.
  template <class Map>
  static std::vector<typename Map::mapped_type> ToArray(const Map& map) {
    std::vector<typename Map::mapped_type> out;
    out.reserve(map.size());
    for (const auto& [key, value] : map) out.push_back(value);
    return out;
  }
};

}  // namespace game
