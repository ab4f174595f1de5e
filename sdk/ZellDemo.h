// The developer test panel of the publisher SDK, in a test scene of its own.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

/// On a root object of the developer scene "ZellDemo" (content/scenes/ZellDemo.json, opened with
/// `pocketdelve --first-scene ZellDemo`); nothing in the game calls it. The scene lays out a
/// column of buttons, half the screen wide and a thirteenth of its height each, that scrolls with
/// vertical drags on the lower three quarters of the screen, and the log view on the top quarter,
/// which scrolls likewise. Each button calls one operation below, which adds a line with its
/// result. The view keeps the newest `maxLogsCount` lines, each followed by "\n*************\n".
///
/// Init starts the SDK's chain (ZellMain::Init) with the build's test configuration and the
/// debug flag, once per process. At its first frame the panel hears every attribution record
/// (ZellMain::adjustInfoCallback), as the game's ad service would. Main thread.
class ZellDemo final : public engine::Component {
 public:
  static constexpr const char* kSeparator = "\n*************\n";
  static constexpr float kTestRevenue = 0.01f;

  int maxLogsCount = 30;
  /// The object whose text label shows the log.
  engine::Ref<engine::GameObject> logText;

  void Init();
  void hasReward();
  void showRewardVideoAd();
  void hasInterstitial();
  void showInterstitialAd();
  void showBannerAd();
  void removeBannerAd();
  void hasAppOpenAd();
  void showAppOpenAd();
  /// Queues the event "zell_demo_test" with two fixed parameters.
  void testLog();
  /// Forwards a revenue of kTestRevenue to the uploaders.
  void increvenue();

  /// Adds one line to the log; the view shows it at the end of the frame.
  void AddLog(const std::string& line);
  /// What the log view shows: the newest `maxLogsCount` lines, each with the separator.
  std::string LogText();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  std::deque<std::string> logs_;
  bool changed_ = true;
};

}  // namespace game
