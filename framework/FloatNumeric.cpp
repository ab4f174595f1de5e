/*
 * Works out a statistic from a base and four kinds of modifiers, and keeps a whole-number health
 * value within bounds. Adding or removing a modifier makes its collection sum itself again;
 * FloatNumeric copies that total and recomputes its value from the four totals.
 */
#include "framework/FloatNumeric.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace game {

float FloatModifierCollection::AddModifier(std::shared_ptr<FloatModifier> modifier) {
  if (modifier) m_modifiers.push_back(std::move(modifier));
  // Runs even for a null modifier, which is not stored, so the call still picks up changed values.
  Update();
  return m_total;
}

float FloatModifierCollection::RemoveModifier(const std::shared_ptr<FloatModifier>& modifier) {
  // Compares pointers, so another modifier with an equal value does not match.
  auto it = std::find(m_modifiers.begin(), m_modifiers.end(), modifier);
  if (it != m_modifiers.end()) m_modifiers.erase(it);
  Update();
  return m_total;
}

void FloatModifierCollection::Update() {
  float total = 0;
  for (const std::shared_ptr<FloatModifier>& m : m_modifiers) total += m->Value;
  m_total = total;
}

// With base 100, flat 20, percent 10, final flat 5 and final percent 50: 120 becomes 132, then
// 137, then 205.5.
float FloatNumeric::Compute(float base) const {
  const float a = (base + m_add) * (m_pctAdd + 100.0f) / 100.0f;
  const float b = a + m_finalAdd;
  return (m_finalPctAdd + 100.0f) * b / 100.0f;
}

// The collections keep their modifiers, so the next add or remove of a kind brings that kind's
// whole total back.
void FloatNumeric::Initialize() {
  m_baseValue = 0;
  m_add = 0;
  m_pctAdd = 0;
  m_finalAdd = 0;
  m_finalPctAdd = 0;
}

float FloatNumeric::SetBase(float value) {
  // Returns the base, not the result: with +10 percent, SetBase(50) returns 50 while Value() is
  // 55.
  m_value = Compute(value);
  m_baseValue = value;
  return value;
}

void FloatNumeric::Update() { m_value = Compute(m_baseValue); }

// This and its siblings refresh only their own kind's total; the other three are used as last
// summed.
void FloatNumeric::AddAddModifier(std::shared_ptr<FloatModifier> modifier) {
  m_add = m_addCollection.AddModifier(std::move(modifier));
  Update();
}
void FloatNumeric::AddPctAddModifier(std::shared_ptr<FloatModifier> modifier) {
  m_pctAdd = m_pctAddCollection.AddModifier(std::move(modifier));
  Update();
}
void FloatNumeric::AddFinalAddModifier(std::shared_ptr<FloatModifier> modifier) {
  m_finalAdd = m_finalAddCollection.AddModifier(std::move(modifier));
  Update();
}
void FloatNumeric::AddFinalPctAddModifier(std::shared_ptr<FloatModifier> modifier) {
  m_finalPctAdd = m_finalPctAddCollection.AddModifier(std::move(modifier));
  Update();
}
void FloatNumeric::RemoveAddModifier(const std::shared_ptr<FloatModifier>& modifier) {
  m_add = m_addCollection.RemoveModifier(modifier);
  Update();
}
void FloatNumeric::RemovePctAddModifier(const std::shared_ptr<FloatModifier>& modifier) {
  m_pctAdd = m_pctAddCollection.RemoveModifier(modifier);
  Update();
}
void FloatNumeric::RemoveFinalAddModifier(const std::shared_ptr<FloatModifier>& modifier) {
  m_finalAdd = m_finalAddCollection.RemoveModifier(modifier);
  Update();
}
void FloatNumeric::RemoveFinalPctAddModifier(const std::shared_ptr<FloatModifier>& modifier) {
  m_finalPctAdd = m_finalPctAddCollection.RemoveModifier(modifier);
  Update();
}

namespace {
// Whole-number steps that can't overflow: the result saturates at the int range.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

void HealthPoint::Minus(int32_t value) {
  // Subtracts in 64 bits before limiting, so 10 minus 15 gives -5 and then 0.
  m_value = std::max(Saturate(int64_t{m_value} - value), int32_t{0});
}

void HealthPoint::Add(int32_t value) {
  // With a maximum of 100, 90 plus 20 stops at 100.
  m_value = std::min(Saturate(int64_t{m_value} + value), m_maxValue);
}

float HealthPoint::Percent() const {
  return static_cast<float>(m_value) / static_cast<float>(m_maxValue);
}

int32_t HealthPoint::PercentHealth(float pct) const {
  const float v = static_cast<float>(m_maxValue) * pct;
  if (!(v == v)) return 0;  // not a number
  // Converting a float outside the int range is undefined, so both ends are caught first. The
  // bound is 2 to the power 31, because a float can't hold the int maximum exactly.
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace game
