// Number rules the game relies on: rounding half to even, and locale-free float text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The nearest whole number, an exact half going to the even neighbour (0.5 -> 0, 1.5 -> 2,
/// 2.5 -> 2, -0.5 -> 0, -1.5 -> -2). Values beyond the int range clamp to INT_MIN / INT_MAX; NaN
/// gives 0. Independent of the floating-point rounding mode.
int RoundToEven(float value);
int RoundToEven(double value);

/// The shortest digits that read back as the same value, laid out like printf's "%g" (the
/// standard general form of std::to_chars): fixed notation while the decimal exponent is from -4
/// to 5 (magnitudes from 0.0001 up to below 1000000), scientific with a signed exponent of at least
/// two digits otherwise. "." is the decimal point whatever the C or C++ locale. Examples:
/// 1 -> "1", 0.1f -> "0.1", 1.0f / 3 -> "0.33333334", 123456 -> "123456", 1e6 -> "1e+06",
/// 1e-05f -> "1e-05", -0.0 -> "-0", infinities -> "inf" and "-inf", every NaN -> "nan".
std::string FloatToText(float value);
std::string DoubleToText(double value);

/// Reads a number written in the form above (or any plain decimal or scientific form: "2", "-0.5",
/// "1.5e3", "inf", "nan"), whatever the locale. Strict: no leading white space or "+", nothing
/// after the number, and a value the type can't hold (beyond its largest finite value, or so small
/// that it would read as zero) is refused. On failure returns
/// false and leaves `out` unchanged.
bool ParseFloat(std::string_view text, float& out);
bool ParseFloat(std::string_view text, double& out);

}  // namespace engine
