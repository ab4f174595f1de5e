/*
 * Exercises the SDK by hand from a panel and shows the outcome as a running text log. The
 * operations call the ad placements, the event log or the uploaders and report through AddLog,
 * either at once or from a callback that runs later. AddLog marks the log as changed, and
 * OnLateFrame then builds the text and hands it to the label. Ads can be shown after Init has led
 * to the mediation SDK's start, since the placements have no unit before that.
 */
#include "sdk/ZellDemo.h"

#include <algorithm>
#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ITextDisplay.h"
#include "sdk/SdkStandInSettings.h"
#include "sdk/ZellBuildSettings.h"
#include "sdk/ZellData.h"
#include "sdk/ZellMain.h"
#include "sdk/ZellMaxManager.h"
#include "sdk/ZellSDKConfig.h"
#include "sdk/ZellThirdUpload.h"

namespace game {

PD_REGISTER_COMPONENT(ZellDemo) {
  using Z = ZellDemo;
  engine::TypeRegistry::Method<Z>("Init", &Z::Init);
  engine::TypeRegistry::Method<Z>("hasReward", &Z::hasReward);
  engine::TypeRegistry::Method<Z>("showRewardVideoAd", &Z::showRewardVideoAd);
  engine::TypeRegistry::Method<Z>("hasInterstitial", &Z::hasInterstitial);
  engine::TypeRegistry::Method<Z>("showInterstitialAd", &Z::showInterstitialAd);
  engine::TypeRegistry::Method<Z>("showBannerAd", &Z::showBannerAd);
  engine::TypeRegistry::Method<Z>("removeBannerAd", &Z::removeBannerAd);
  engine::TypeRegistry::Method<Z>("hasAppOpenAd", &Z::hasAppOpenAd);
  engine::TypeRegistry::Method<Z>("showAppOpenAd", &Z::showAppOpenAd);
  engine::TypeRegistry::Method<Z>("testLog", &Z::testLog);
  engine::TypeRegistry::Method<Z>("increvenue", &Z::increvenue);
}

namespace {
constexpr int kBannerPosition = 7;  // bottom centre
const char* YesNo(bool value) { return value ? "True" : "False"; }
ZellMaxManager& Ads() { return ZellMaxManager::Instance(); }
}  // namespace

void ZellDemo::OnFirstFrame() {
  engine::Ref<ZellDemo> self = this;
  // The slot is part of ZellMain's static state and can outlive this panel, so the lambda holds a
  // Ref and tests it before use. Setting it replaces an earlier listener.
  ZellMain::adjustInfoCallback() = [self](const ZellAdjustInfo& info) {
    if (self) self->AddLog("get Attribution  " + info.ToJson());
  };
}

void ZellDemo::Init() {
  SdkStandInSettings::LoadShipped();
  std::optional<ZellSDKConfig> config = ZellSDKConfig::parse(
      ZellBuildSettings::TestConfig(), ZellBuildSettings::TestKey(), true, kBannerPosition, true);
  // Nothing in the SDK's chain has started yet, so Init can be called again after this failure.
  if (!config) {
    AddLog("init failed: the test configuration can't be read");
    return;
  }
  engine::Ref<ZellDemo> self = this;
  // A completed start adds "finish init ok". On a later call ZellMain::Init returns early and
  // drops this callback, so no second line appears.
  ZellMain::Init(*config, [self](const std::string& result) {
    if (self) self->AddLog("finish init " + result);
  });
}

void ZellDemo::hasReward() {
  AddLog(std::string("hasReward ") + YesNo(Ads().zellRewardedAd.IsRewardedAdReady()));
}

void ZellDemo::showRewardVideoAd() {
  engine::Ref<ZellDemo> self = this;
  Ads().zellRewardedAd.ShowRewardedAd(
      [self] {
        if (self) self->AddLog("on reward callback ");
      },
      [self] {
        if (self) self->AddLog("on reward hiden callback ");
      });
}

void ZellDemo::hasInterstitial() {
  AddLog(std::string("hasInterstitial ") + YesNo(Ads().zellInterstitialAd.IsInterstitialReady()));
}

void ZellDemo::showInterstitialAd() {
  engine::Ref<ZellDemo> self = this;
  Ads().zellInterstitialAd.ShowInterstitial([self] {
    if (self) self->AddLog("on showInterstitialAd hidden ");
  });
}

void ZellDemo::showBannerAd() {
  Ads().zellBannerAd.ShowBanner();
  AddLog("showBannerAd top");
}

void ZellDemo::removeBannerAd() {
  Ads().zellBannerAd.HideBanner();
  AddLog("removeBannerAd");
}

void ZellDemo::hasAppOpenAd() {
  AddLog(std::string("hasAppOpenAd ") + YesNo(Ads().zellAppOpenAd.IsAppOpenAdReady()));
}

void ZellDemo::showAppOpenAd() {
  engine::Ref<ZellDemo> self = this;
  Ads().zellAppOpenAd.ShowAppOpenAd([self] {
    if (self) self->AddLog("on showAppOpenAd hidden ");
  });
}

void ZellDemo::testLog() {
  const bool queued =
      ZellData::Instance().Log("zell_demo_test", ZellParams{{"key1", "value1"}, {"key2", "2"}});
  AddLog(std::string("testLog ") + YesNo(queued));
}

void ZellDemo::increvenue() {
  ZellThirdUpload::Instance().IncRevenue(kTestRevenue);
  AddLog("increvenue 0.01");
}

void ZellDemo::AddLog(const std::string& line) {
  logs_.push_back(line);
  changed_ = true;
}

// Trimming is lasting: with maxLogsCount at 30 and 32 lines stored, the two oldest are removed for
// good. A negative count is raised to 0 before the cast, because -1 would become a huge size and
// nothing would be trimmed; at 0 the text is empty.
std::string ZellDemo::LogText() {
  while (logs_.size() > static_cast<size_t>(std::max(0, maxLogsCount))) logs_.pop_front();
  std::string text;
  for (const std::string& line : logs_) text += line + kSeparator;
  return text;
}

void ZellDemo::OnLateFrame() {
  // Without a label the flag stays set, so the text still goes out once there is one. Several
  // lines added in one frame cost a single rebuild.
  if (!changed_ || !logText) return;
  changed_ = false;
  const std::string text = LogText();
  for (const auto& c : logText->RawComponents())
    if (auto* display = dynamic_cast<engine::ITextDisplay*>(c.get()))
      display->SetDisplayedText(text);
}

void ZellDemo::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "maxLogsCount", maxLogsCount);
  engine::Field(v, "logText", logText);
}

}  // namespace game
