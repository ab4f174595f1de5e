// Text helpers shared by the engine and the game: one definition of whitespace, case folding and
// case-insensitive comparison, so that every caller trims and compares the same way.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Whitespace is what the C locale calls space: ' ', '\t', '\n', '\v', '\f', '\r'.
bool IsSpace(char c);
/// `s` without leading and trailing whitespace.
std::string_view Trim(std::string_view s);
/// ASCII case folding; bytes outside A-Z / a-z (UTF-8 included) are kept as they are.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
/// Equal when they differ only in ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Every occurrence of `from` replaced by `to`, left to right; replaced text is not searched again.
/// An empty `from` leaves the text as it is.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
/// `needle` occurs in `text`, ignoring ASCII case; an empty needle occurs everywhere.
bool ContainsIgnoreCase(std::string_view text, std::string_view needle);

}  // namespace engine
