// The full-screen test ad that the ad mediation stand-in shows.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// The stand-in's picture of a full-screen ad: a screen over everything that shows while the ad
/// runs, says which kind of ad it is and how long it still runs, and offers a button that closes
/// it early (a rewarded ad closed early grants no reward). The first scene holds one
/// (templates/app/TestAd.json); it lives for the whole process. Its children: "Text" (a label)
/// and "Close" (a button bound to Close). Main thread.
class AdStandInScreen final : public engine::Component {
 public:
  static AdStandInScreen* Inst();
  /// The viewer closes the ad on screen.
  void Close();
  const std::string& shownLine() const { return line_; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SetLine(const std::string& line);

  std::string line_;
  std::string shownUnit_;
};

}  // namespace game
