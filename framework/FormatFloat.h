// A number too large for plain display, shown with unit suffixes ("1.23M", "12.35万", "1.00aa").
#pragma once

#include <cstdint>
#include <string>

namespace game {

/// The display formats of FormatFloat::ToString.
enum class BigFloatFormat { Scientific = 0, UseLetters = 1, ChineseAndLetters = 2 };

/// value = num × 10^scale, kept normalised so that a number of magnitude at least 1 has one digit
/// before the point. Every text uses "." for the decimal point and "," between thousands,
/// whatever the locale.
class FormatFloat {
 public:
  static constexpr int MAX_DIGIT_SCALE = 14;

  FormatFloat() = default;
  /// Throws std::domain_error for a value that is not finite.
  FormatFloat(double value) : FormatFloat(value, 0) {}  // NOLINT: converts like a number
  FormatFloat(int64_t value) : FormatFloat(static_cast<double>(value), 0) {}  // NOLINT
  FormatFloat(int value) : FormatFloat(static_cast<double>(value), 0) {}      // NOLINT
  FormatFloat(double num, double scale);

  double Num() const { return _num; }
  double Scale() const { return _scale; }
  explicit operator double() const;
  explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }

  /// "0" for zero; an unknown format gives an empty text.
  std::string ToString(BigFloatFormat format = BigFloatFormat::UseLetters) const;

  friend FormatFloat operator+(FormatFloat a, FormatFloat b);
  friend FormatFloat operator-(FormatFloat a, FormatFloat b);
  friend FormatFloat operator*(FormatFloat a, FormatFloat b);
  /// Throws std::domain_error when b is 0.
  friend FormatFloat operator/(FormatFloat a, FormatFloat b);
  static FormatFloat Pow(FormatFloat x, double y);
  friend bool operator<(FormatFloat a, FormatFloat b);
  friend bool operator>(FormatFloat a, FormatFloat b) { return b < a; }
  friend bool operator==(FormatFloat a, FormatFloat b);
  /// The same num and the same scale (operator== compares values after rescaling).
  bool Equals(const FormatFloat& other) const {
    return _num == other._num && _scale == other._scale;
  }

  /// `value` with `decimals` decimals and "," between thousands ("1,234.57").
  static std::string Grouped(double value, int decimals);

 private:
  void Normalise();
  /// Moves to scale s; more than MAX_DIGIT_SCALE up gives 0, more than 4 down throws
  /// std::logic_error.
  void Rescale(double s);
  /// Both at the larger of the two scales.
  static void Align(FormatFloat& a, FormatFloat& b);
  static std::string LetterCode(double scale);

  double _num = 0;
  double _scale = 0;
};

}  // namespace game
