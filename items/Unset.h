// The designers' "unset" value: a number field of content that holds it was left unset, and the
// code that reads the field falls back to its own rule (for example "every enemy" or "no limit").
#pragma once

namespace game {

inline constexpr int kUnset = -999;

}  // namespace game
