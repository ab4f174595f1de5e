/*
 * Does arithmetic on numbers held as a num and a power of ten, and turns them into short texts.
 * The constructor normalises, so the operators work on the raw parts and build their results
 * through it. Sums and comparisons first bring both operands to one scale. Operands arrive by
 * value, so rescaling leaves the caller's numbers alone.
 */
#include "framework/FormatFloat.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz";

// A double has at most 309 whole digits, so with a sign and a point the buffer has room for 89
// decimals. to_chars ignores the locale, and Grouped relies on finding ".".
std::string Fixed(double value, int decimals) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

// The digits of the whole part of |num|, at least 1.
int WholeDigits(double num) {
  // Without the truncation 9.99 would round to "10" and count as two digits.
  const std::string whole = Fixed(std::trunc(std::fabs(num)), 0);
  return static_cast<int>(whole.size());
}

}  // namespace

FormatFloat::FormatFloat(double num, double scale) : _num(num), _scale(scale) { Normalise(); }

FormatFloat::operator double() const { return _num * std::pow(10.0, _scale); }

void FormatFloat::Normalise() {
  if (!std::isfinite(_num) || !std::isfinite(_scale))
    throw std::domain_error("FormatFloat: the number is not finite");
  // A fraction with a positive scale moves up until it has a whole digit: 0.05 at scale 3 becomes
  // 5 at scale 1. Zero is left out because the loop would never end for it.
  if (std::trunc(_num) == 0 && _scale > 0 && _num != 0) {
    while (std::trunc(_num) == 0) {
      _num *= 10;
      _scale -= 1;
    }
    return;
  }
  // 12345 at scale 0 has d = 5 and becomes 1.2345 at scale 4; zero and fractions have d = 1 and
  // keep their num.
  const int d = WholeDigits(_num);
  _scale += d - 1;
  _num /= std::pow(10.0, d - 1);
}

void FormatFloat::Rescale(double s) {
  const double diff = s - _scale;
  if (diff > MAX_DIGIT_SCALE) {
    _num = 0;
  } else if (diff < -4) {
    throw std::logic_error("不允许的移位方向。");
  } else {
    _num /= std::pow(10.0, diff);
  }
  _scale = s;
}

void FormatFloat::Align(FormatFloat& a, FormatFloat& b) {
  // Only the smaller scale is raised, so the throw in Rescale for moves down can't happen here.
  if (a._scale < b._scale)
    a.Rescale(b._scale);
  else if (b._scale < a._scale)
    b.Rescale(a._scale);
}

FormatFloat operator+(FormatFloat a, FormatFloat b) {
  FormatFloat::Align(a, b);
  return FormatFloat(a._num + b._num, a._scale);
}

FormatFloat operator-(FormatFloat a, FormatFloat b) {
  FormatFloat::Align(a, b);
  return FormatFloat(a._num - b._num, a._scale);
}

FormatFloat operator*(FormatFloat a, FormatFloat b) {
  return FormatFloat(a._num * b._num, a._scale + b._scale);
}

FormatFloat operator/(FormatFloat a, FormatFloat b) {
  if (b._num == 0) throw std::domain_error("FormatFloat: division by 0");
  if (a._scale < b._scale) a.Rescale(b._scale);
  return FormatFloat(a._num / b._num, a._scale - b._scale);
}

FormatFloat FormatFloat::Pow(FormatFloat x, double y) {
  return FormatFloat(std::pow(x._num, y), x._scale * y);
}

bool operator<(FormatFloat a, FormatFloat b) {
  FormatFloat::Align(a, b);
  return a._num < b._num;
}

bool operator==(FormatFloat a, FormatFloat b) {
  FormatFloat::Align(a, b);
  return a._num == b._num;
}

std::string FormatFloat::Grouped(double value, int decimals) {
  std::string text = Fixed(value, decimals);
  const size_t sign = text[0] == '-' ? 1 : 0;
  size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  // Built front to back rather than by inserting into the text (and no overlapping copies).
  std::string grouped = text.substr(0, sign);
  const size_t digits = end - sign;
  for (size_t i = 0; i < digits; ++i) {
    // Counts from the right: "1234" gets its comma at i = 1, where 3 digits remain. The test on i
    // keeps "123456" from starting with one.
    if (i > 0 && (digits - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(text[sign + i]);
  }
  grouped.append(text, end, std::string::npos);
  return grouped;
}

std::string FormatFloat::LetterCode(double scale) {
  // Scale 15 gives q = 0.67 and "aa", 18 gives 1.67 and "ab", and 93 gives 26.67 and "ba".
  const double q = (scale - 13) / 3;
  std::string code(1, kLetters[static_cast<int>(std::fmod(q, 26))]);
  double t = std::trunc(q / 26 + 1);
  while (t > 26) {
    code.insert(code.begin(), kLetters[static_cast<int>(std::fmod(t, 26))]);
    t = std::trunc(t / 26);
  }
  code.insert(code.begin(), kLetters[static_cast<int>(t) - 1]);
  return code;
}

std::string FormatFloat::ToString(BigFloatFormat format) const {
  if (_num == 0) return "0";
  // This can overflow to infinity at a huge scale, but it is used only in the branches for small
  // scales.
  const double v = static_cast<double>(*this);
  FormatFloat shown = *this;
  switch (format) {
    case BigFloatFormat::Scientific:
      if (_scale <= 3) return Grouped(v, 2);
      if (_scale <= 6) return Fixed(v, 0);
      return Grouped(_num, 2) + "e" + Fixed(_scale, 0);
    case BigFloatFormat::UseLetters: {
      if (_scale < 3) return Grouped(v, 2);
      // 1.25 at scale 4 becomes 12.5 at scale 3 and reads "12.50K".
      shown.Rescale(_scale - std::fmod(std::trunc(_scale), 3));
      const int s = static_cast<int>(shown._scale);
      const std::string n = Grouped(shown._num, 2);
      if (s == 3) return n + "K";
      if (s == 6) return n + "M";
      if (s == 9) return n + "B";
      if (s == 12) return n + "T";
      return n + LetterCode(shown._scale);
    }
    case BigFloatFormat::ChineseAndLetters: {
      if (_scale < 4) return Grouped(v, 2);
      if (_scale <= 15) {
        shown.Rescale(_scale - std::fmod(std::trunc(_scale), 4));
        const std::string n = Grouped(shown._num, 2);
        if (shown._scale <= 4) return n + "万";
        if (shown._scale <= 8) return n + "亿";
        return n + "兆";
      }
      shown.Rescale(_scale - std::fmod(std::trunc(_scale), 3));
      return Grouped(shown._num, 2) + LetterCode(shown._scale);
    }
  }
  return "";
}

}  // namespace game
