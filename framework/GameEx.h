// Small interface helpers: the panel pop-in and pop-out, cash texts, button titles, shuffles.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Task.h"

namespace engine {
class Transform;
}

namespace game {

class GameEx {
 public:
  /// The pop of a panel's content, on unscaled time. Showing: the scale is set to 0.5 and grows
  /// to 1 over `duration` with an overshooting ease-out (OutBack); hiding: the scale shrinks to
  /// 0 over `duration`, linear. The task completes when the tween does, and also when the tween
  /// is killed or its transform destroyed first, so an awaiting window never hangs. `delay` is
  /// accepted and not used.
  static engine::Task<void> DoPanelContentScaleTween(engine::Transform* conent, bool isShow,
                                                     float delay, float duration);
  /// `value` rounded to a whole number with "," between groups of three digits ("1,235").
  static std::string FormatNormalCash(float value);
  /// `amount` with two decimals and "," group separators ("1,234.50"), with `defaultPrefix` in
  /// front when `sign`. The decimal point is "." whatever the device's locale.
  static std::string FormatCash(float amount, bool sign, const std::string& defaultPrefix);
  /// Shows `title` on the text label of the child named "title"; without one, logs an error.
  static void SetTitle_TM(engine::Transform* btn, const std::string& title);
  static std::string ToLan(const std::string& text) { return text; }
  /// A new list with the same elements in a random order, drawn one by one with the engine's
  /// random range.
  template <class T>
  static std::vector<T> UpsetList(std::vector<T> list) {
    std::vector<T> out;
    out.reserve(list.size());
    while (!list.empty()) {
      const int i = engine::Random::Range(0, int(list.size()));
      out.push_back(std::move(list[size_t(i)]));
      list.erase(list.begin() + i);
    }
    return out;
  }
};

}  // namespace game
