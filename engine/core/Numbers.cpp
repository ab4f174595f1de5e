#include "engine/core/Numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace engine {
namespace {
template <class F>
int RoundHalfEven(F value) {
  if (std::isnan(value)) return 0;
  // Clamp before converting: a float-to-int conversion out of range is undefined behaviour.
  if (value >= static_cast<F>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<F>(INT_MIN)) return INT_MIN;
  F floor = std::floor(value);
  // Exact: both are representable and differ by less than one.
  F fraction = value - floor;
  int whole = static_cast<int>(floor);
  if (fraction > F(0.5)) return whole + 1;
  if (fraction < F(0.5)) return whole;
  return (whole % 2 == 0) ? whole : whole + 1;
}

template <class F>
std::string ToText(F value) {
  // NaN's sign bit means nothing to a player or a file; one spelling keeps files comparable.
  if (std::isnan(value)) return "nan";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
  return std::string(buffer, result.ptr);
}

template <class F>
bool FromText(std::string_view text, F& out) {
  if (text.empty()) return false;
  F value{};
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != end) return false;
  out = value;
  return true;
}
}  // namespace

int RoundToEven(float value) { return RoundHalfEven(value); }
int RoundToEven(double value) { return RoundHalfEven(value); }

std::string FloatToText(float value) { return ToText(value); }
std::string DoubleToText(double value) { return ToText(value); }

bool ParseFloat(std::string_view text, float& out) { return FromText(text, out); }
bool ParseFloat(std::string_view text, double& out) { return FromText(text, out); }

}  // namespace engine
