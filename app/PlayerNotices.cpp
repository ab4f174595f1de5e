/*
 * Holds a queue of notice keys and one replaceable tip callback, both as function-local statics,
 * so they are built at first use and calls from other static initialisers find them ready. Notices
 * wait until taken, while a tip is shown or logged at once and never queued.
 */
#include "app/PlayerNotices.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {
std::vector<std::string>& Waiting() {
  static std::vector<std::string> waiting;
  return waiting;
}

PlayerNotices::TipShower& Shower() {
  static PlayerNotices::TipShower show;
  return show;
}
}  // namespace

void PlayerNotices::Add(const std::string& textKey) {
  std::vector<std::string>& waiting = Waiting();
  if (std::find(waiting.begin(), waiting.end(), textKey) == waiting.end())
    waiting.push_back(textKey);
}

// Swaps an empty list in, so a second call straight after returns nothing.
std::vector<std::string> PlayerNotices::Take() { return std::exchange(Waiting(), {}); }

void PlayerNotices::SetTipShower(TipShower show) { Shower() = std::move(show); }

void PlayerNotices::ShowTip(int32_t kind, const std::string& info) {
  if (const TipShower& show = Shower()) {
    show(kind, info);
    return;
  }
  engine::Log::Info("PlayerNotices: no toast window for the tip " + info + " of kind " +
                    std::to_string(kind));
}

std::string PlayerNotices::Amount(int32_t amount) {
  std::string text = std::to_string(amount);
  text.insert(text.begin(), 'x');
  return text;
}

}  // namespace game
