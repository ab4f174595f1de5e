// Game statistics: a float value with flat and percent modifiers, and a clamped health value.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

/// One modifier of a statistic. Its value may be changed after it was added: the statistic sees
/// the change when a modifier of the same kind is next added or removed.
struct FloatModifier {
  float Value = 0;
};

/// The modifiers of one kind, in the order they were added (the same modifier may be there more
/// than once), and their total as of the last change.
class FloatModifierCollection {
 public:
  /// Appends the modifier and returns the new total.
  float AddModifier(std::shared_ptr<FloatModifier> modifier);
  /// Removes the first occurrence of that very modifier (absent is no error); returns the total.
  float RemoveModifier(const std::shared_ptr<FloatModifier>& modifier);
  /// The total recomputed as the sum of the values in order, from 0.
  void Update();
  float TotalValue() const { return m_total; }
  const std::vector<std::shared_ptr<FloatModifier>>& modifiers() const { return m_modifiers; }

 private:
  float m_total = 0;
  std::vector<std::shared_ptr<FloatModifier>> m_modifiers;
};

/// A float statistic: ((base + flat) x (100 + percent) / 100 + final flat) x (100 + final
/// percent) / 100, in float arithmetic and in that order. Every change recomputes the value.
class FloatNumeric {
 public:
  float Value() const { return m_value; }
  float baseValue() const { return m_baseValue; }

  /// The base and the four totals back to 0; the value and the collections stay as they are.
  void Initialize();
  /// Computes the value with `value` as the base, then keeps it as the base; returns `value`.
  float SetBase(float value);
  /// Recomputes the value from the kept totals (the collections are not summed again).
  void Update();

  void AddAddModifier(std::shared_ptr<FloatModifier> modifier);
  void AddPctAddModifier(std::shared_ptr<FloatModifier> modifier);
  void AddFinalAddModifier(std::shared_ptr<FloatModifier> modifier);
  void AddFinalPctAddModifier(std::shared_ptr<FloatModifier> modifier);
  void RemoveAddModifier(const std::shared_ptr<FloatModifier>& modifier);
  void RemovePctAddModifier(const std::shared_ptr<FloatModifier>& modifier);
  void RemoveFinalAddModifier(const std::shared_ptr<FloatModifier>& modifier);
  void RemoveFinalPctAddModifier(const std::shared_ptr<FloatModifier>& modifier);

  const FloatModifierCollection& AddCollection() const { return m_addCollection; }
  const FloatModifierCollection& PctAddCollection() const { return m_pctAddCollection; }
  const FloatModifierCollection& FinalAddCollection() const { return m_finalAddCollection; }
  const FloatModifierCollection& FinalPctAddCollection() const { return m_finalPctAddCollection; }

 private:
  float Compute(float base) const;

  float m_value = 0;
  float m_baseValue = 0;
  float m_add = 0;
  float m_pctAdd = 0;  // in percent: 10 is +10 %
  float m_finalAdd = 0;
  float m_finalPctAdd = 0;
  FloatModifierCollection m_addCollection;
  FloatModifierCollection m_pctAddCollection;
  FloatModifierCollection m_finalAddCollection;
  FloatModifierCollection m_finalPctAddCollection;
};

/// Whole health between 0 and a maximum; both 0 at creation.
class HealthPoint {
 public:
  int32_t Value() const { return m_value; }
  int32_t MaxValue() const { return m_maxValue; }

  /// The value back to the maximum.
  void Reset() { m_value = m_maxValue; }
  /// The maximum only; the value is not touched.
  void SetMaxValue(int32_t value) { m_maxValue = value; }
  /// Down by `value`, not below 0.
  void Minus(int32_t value);
  /// Up by `value`, not above the maximum.
  void Add(int32_t value);
  /// Value / maximum as a float (infinite, or not a number, for a maximum of 0).
  float Percent() const;
  /// The maximum times `pct`, truncated toward zero.
  int32_t PercentHealth(float pct) const;
  bool IsFull() const { return m_value == m_maxValue; }

 private:
  int32_t m_value = 0;
  int32_t m_maxValue = 0;
};

}  // namespace game
