// A four-component float vector, for the values of named variable bindings.
#pragma once

namespace game {

/// The engine has two- and three-component vectors only; bindings also store four.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace game
