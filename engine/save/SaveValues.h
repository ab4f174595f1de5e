// The kinds of value a save file holds, and how the game's own types map onto them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

/// The scalar kinds, declared once: the concepts below, the kind table and the forms built into
/// the library all expand this list. One value: a whole number of any width, float, double,
/// bool, text, a 2D or 3D vector, a colour, or the random generator's state.
// clang-format off
#define PD_SAVE_SCALARS(X)                                                                    \
  X(bool)                                                                                     \
  X(int8_t) X(int16_t) X(int32_t) X(int64_t) X(uint8_t) X(uint16_t) X(uint32_t) X(uint64_t)   \
  X(float) X(double) X(std::string)                                                           \
  X(::engine::Vec2) X(::engine::Vec3) X(::engine::Color) X(::engine::Random::State)
/// What a map may be keyed by: text or a whole number. X(key, V) for each key type.
#define PD_SAVE_MAP_KEYS(X, V)                                                                \
  X(std::string, V)                                                                           \
  X(int8_t, V) X(int16_t, V) X(int32_t, V) X(int64_t, V)                                      \
  X(uint8_t, V) X(uint16_t, V) X(uint32_t, V) X(uint64_t, V)
// clang-format on

#define PD_SAVE_OR_SAME(S) || std::is_same_v<T, S>
#define PD_SAVE_OR_SAME_KEY(K, V) || std::is_same_v<T, K>
template <class T>
concept SaveScalar = false PD_SAVE_SCALARS(PD_SAVE_OR_SAME);
template <class T>
concept SaveMapKey = false PD_SAVE_MAP_KEYS(PD_SAVE_OR_SAME_KEY, );
#undef PD_SAVE_OR_SAME
#undef PD_SAVE_OR_SAME_KEY

template <class T>
struct IsSaveList : std::false_type {};
template <class T>
struct IsSaveList<std::vector<T>> : std::bool_constant<SaveScalar<T>> {};
template <class T>
struct IsSaveMap : std::false_type {};
template <class K, class V>
struct IsSaveMap<std::map<K, V>> : std::bool_constant<SaveMapKey<K> && SaveScalar<V>> {};

/// The forms a file stores: a scalar, a list of scalars, or a map from text or whole numbers to
/// scalars. Every such form is built into the library (SaveFile.cpp).
template <class T>
concept SaveStored = SaveScalar<T> || IsSaveList<T>::value || IsSaveMap<T>::value;

namespace save_detail {

/// An enumeration is stored by value, as its underlying whole number.
template <class T>
struct Form {
  using Type = T;
  static const T& To(const T& v) { return v; }
  static T From(const T& v) { return v; }
};
template <class E>
requires std::is_enum_v<E>
struct Form<E> {
  using Type = std::underlying_type_t<E>;
  static Type To(E v) { return static_cast<Type>(v); }
  static E From(Type v) { return static_cast<E>(v); }
};
template <class T>
struct Form<std::vector<T>> {
  using Type = std::vector<typename Form<T>::Type>;
  static Type To(const std::vector<T>& v) {
    Type out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(Form<T>::To(e));
    return out;
  }
  static std::vector<T> From(const Type& v) {
    std::vector<T> out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(Form<T>::From(e));
    return out;
  }
};
template <class K, class V>
struct Form<std::map<K, V>> {
  using Type = std::map<typename Form<K>::Type, typename Form<V>::Type>;
  static Type To(const std::map<K, V>& v) {
    Type out;
    for (const auto& [k, e] : v) out.emplace(Form<K>::To(k), Form<V>::To(e));
    return out;
  }
  static std::map<K, V> From(const Type& v) {
    std::map<K, V> out;
    for (const auto& [k, e] : v) out.emplace(Form<K>::From(k), Form<V>::From(e));
    return out;
  }
};

}  // namespace save_detail

/// The stored form of a game type: itself, with enumerations (also inside lists and maps)
/// replaced by their underlying whole numbers.
template <class T>
using SaveForm = typename save_detail::Form<T>::Type;

}  // namespace engine
