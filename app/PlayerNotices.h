// What the player is told: once, about the game's own files, and the short reward tips.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// Text keys of notices raised before any screen is up (a damaged file moved aside while the app
/// starts): AppController adds them, the title screen takes them all and shows them in one
/// pop-up. Each notice is taken once.
///
/// Reward tips: code below the windows (the run director's level prizes) raises a tip through
/// ShowTip, and the toast window, while it is open, shows it (SetTipShower). Main thread only.
class PlayerNotices {
 public:
  /// Queues a notice; one already waiting is not queued twice.
  static void Add(const std::string& textKey);
  /// Every waiting notice, in the order added; the queue is empty afterwards.
  static std::vector<std::string> Take();

  /// The reward kinds of a tip, as the currencies of "GoldEvent".
  static constexpr int32_t kTipDiamonds = 0;
  static constexpr int32_t kTipAdTickets = 1;
  static constexpr int32_t kTipPrizeTokens = 2;

  using TipShower = std::function<void(int32_t kind, const std::string& info)>;
  /// Set by the toast window while it is open; null clears it.
  static void SetTipShower(TipShower show);
  /// Shows the tip with the icon of reward kind `kind` (0 diamonds, 1 ad tickets, 2 prize
  /// tokens); without a toast window the tip is logged and goes unseen.
  static void ShowTip(int32_t kind, const std::string& info);
  /// A tip's text for an amount: "x5".
  static std::string Amount(int32_t amount);
};

}  // namespace game
