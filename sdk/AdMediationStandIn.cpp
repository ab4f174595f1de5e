/*
 * Simulates ad units with timers: a call changes the unit's state and hands the follow-up to
 * After, which later works on the current instance. A unit goes from loading to loaded through
 * LoadAd and FinishLoad, ShowAd uses that ad up, and EndShow takes it off the screen. Delays and
 * outcomes are looked up by the unit's format, so SetListener or CreateBanner should name the
 * format before the first load. One full-screen ad runs at a time, held in showing_ and numbered
 * by showCount_.
 */
#include "sdk/AdMediationStandIn.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "sdk/SdkStandInSettings.h"

namespace game {

namespace {

std::unique_ptr<AdMediationStandIn> s_instance;
// Goes up with each engine reset. A null check of s_instance would not be enough for a waiting
// timer, because Instance() may already have made a new object by the time it fires.
uint64_t s_generation = 0;

PD_RESET_WITH_ENGINE(AdMediationStandIn) {
  s_instance.reset();
  ++s_generation;
}

const SdkStandInSettings::AdUnit& UnitSettings(const std::string& adtype) {
  return SdkStandInSettings::Current().mediation.Unit(adtype);
}

// Zero and negative delays become 0, and parts of a millisecond are cut off: 0.5 gives 500.
int Milliseconds(double seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000.0) : 0; }

// Runs `work` on the stand-in after `seconds` of game time, unless the engine that made it has
// ended meanwhile.
engine::Task<void> After(double seconds, std::function<void(AdMediationStandIn&)> work) {
  // Taken before the wait and compared after it, so work begun under an earlier engine is dropped
  // instead of running on the new instance.
  const uint64_t generation = s_generation;
  co_await engine::Delay(Milliseconds(seconds));
  if (s_instance && generation == s_generation) work(*s_instance);
}

}  // namespace

AdMediationStandIn& AdMediationStandIn::Instance() {
  if (!s_instance) s_instance = std::make_unique<AdMediationStandIn>();
  return *s_instance;
}

void AdMediationStandIn::InitializeSdk(std::function<void()> onInitialized) {
  if (verbose_) engine::Log::Info("ad stand-in: starting");
  After(SdkStandInSettings::Current().mediation.initDelay, [done = std::move(onInitialized)](
                                                               AdMediationStandIn& self) {
    // Set before the callback runs, since IsReady answers false until then and the callback may
    // ask it.
    self.initialized_ = true;
    if (done) done();
  }).Forget();
}

void AdMediationStandIn::ShowMediationDebugger() {
  engine::Log::Info("ad stand-in: the mediation debugger is not part of the stand-in");
}

void AdMediationStandIn::SetListener(const std::string& unitId, const std::string& adtype,
                                     AdUnitListener listener) {
  // The first mention of a unit id creates its entry. For a known unit only the format and the
  // listener change; its load state and failure counters stay.
  Unit& unit = units_[unitId];
  unit.adtype = adtype;
  unit.listener = std::move(listener);
}

void AdMediationStandIn::LoadAd(const std::string& unitId) {
  Unit& unit = units_[unitId];
  // Counted before the early return, so requests that start no load are included.
  ++unit.loadRequests;
  if (unit.loading || unit.loaded) return;
  unit.loading = true;
  After(UnitSettings(unit.adtype).loadDelay, [unitId](AdMediationStandIn& self) {
    self.FinishLoad(unitId);
  }).Forget();
}

// Ends a load that LoadAd began. The failure counter is never set back, so with loadFailures = 2
// the first two loads fail (0 < 2, 1 < 2) and the third and later ones succeed (2 < 2 is false). A
// negative setting fails every load.
void AdMediationStandIn::FinishLoad(const std::string& unitId) {
  Unit& unit = units_[unitId];
  // Cleared before the listener is called, so that a retry through LoadAd from onLoadFailed isn't
  // turned away as a load under way.
  unit.loading = false;
  const SdkStandInSettings::AdUnit& settings = UnitSettings(unit.adtype);
  if (settings.loadFailures < 0 || unit.loadFailuresSeen < settings.loadFailures) {
    ++unit.loadFailuresSeen;
    if (unit.listener.onLoadFailed)
      unit.listener.onLoadFailed(unitId, {settings.failCode, settings.failMessage});
    return;
  }
  unit.loaded = true;
  if (unit.listener.onLoaded) unit.listener.onLoaded(unitId);
}

bool AdMediationStandIn::IsReady(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return initialized_ && it != units_.end() && it->second.loaded;
}

void AdMediationStandIn::ShowAd(const std::string& unitId) {
  Unit& unit = units_[unitId];
  const SdkStandInSettings::AdUnit& settings = UnitSettings(unit.adtype);
  // A show fails when nothing is loaded, when another ad is running, or while the unit still has
  // display failures to play out.
  const bool fails =
      !unit.loaded || !showing_.empty() || unit.displayFailuresSeen < settings.displayFailures;
  if (fails) {
    AdError error{-23, "No ad to show"};
    // A running ad is checked first: in that case the unit keeps its loaded ad and its count of
    // display failures, so the same ad can be shown later.
    if (!showing_.empty()) {
      error.message = "Another ad is on screen";
    } else if (unit.loaded) {
      ++unit.displayFailuresSeen;
      unit.loaded = false;  // the failed ad is used up
      error = {-5001, "The ad failed to display"};
    }
    After(0, [unitId, error](AdMediationStandIn& self) {
      const AdUnitListener& l = self.units_[unitId].listener;
      if (l.onDisplayFailed) l.onDisplayFailed(unitId, error);
    }).Forget();
    return;
  }
  // Used up as the show starts, so the next LoadAd for this unit can begin while the ad is still
  // on screen.
  unit.loaded = false;
  showing_ = unitId;
  // The unit id alone can't tell two shows of one unit apart. If show 1 is closed early and show 2
  // starts before the first timer fires, that timer arrives with 1 while showCount_ is 2, and
  // EndShow ignores it.
  const uint64_t show = ++showCount_;
  const AdImpression impression{unitId, SdkStandInSettings::Current().mediation.network,
                                unit.adtype, settings.revenue};
  After(0, [unitId, impression](AdMediationStandIn& self) {
    const AdUnitListener& l = self.units_[unitId].listener;
    if (l.onDisplayed) l.onDisplayed(unitId, impression);
    if (l.onRevenuePaid) l.onRevenuePaid(unitId, impression);
  }).Forget();
  const bool early = settings.closeEarly;
  // Must match the delay of the timer below, as the countdown is computed from it. With
  // watchSeconds = 3 the ad ends after 3 s, or after 1.5 s when it is closed early.
  showingEndsAt_ =
      engine::Time::time() + (early ? settings.watchSeconds / 2 : settings.watchSeconds);
  After(early ? settings.watchSeconds / 2 : settings.watchSeconds, [unitId, show, early](
                                                                       AdMediationStandIn& self) {
    self.EndShow(unitId, show, !early);
  }).Forget();
}

// The id is taken by value because CloseShowingAd passes showing_ itself, which is cleared here
// before the id is used again.
void AdMediationStandIn::EndShow(std::string unitId, uint64_t show, bool watchedToEnd) {
  if (showing_ != unitId || show != showCount_) return;  // already closed
  // Cleared before the callbacks, so a listener that shows the next ad from onHidden isn't refused
  // because of this one.
  showing_.clear();
  const AdUnitListener& l = units_[unitId].listener;
  // The reward is reported before the hiding, so a listener already knows the outcome when
  // onHidden arrives.
  if (watchedToEnd && l.onRewardReceived) l.onRewardReceived(unitId);
  if (l.onHidden) l.onHidden(unitId);
}

std::string AdMediationStandIn::showingAdType() const {
  auto it = units_.find(showing_);
  return showing_.empty() || it == units_.end() ? std::string() : it->second.adtype;
}

double AdMediationStandIn::showingSecondsLeft() const {
  // The clamp covers the moment when the end time has passed but the timer hasn't run yet.
  return showing_.empty() ? 0 : std::max(0.0, showingEndsAt_ - engine::Time::time());
}

void AdMediationStandIn::CloseShowingAd() {
  // Passing the current show number makes the check in EndShow succeed; the ad's own timer then
  // finds the show over and does nothing.
  if (!showing_.empty()) EndShow(showing_, showCount_, false);
}

void AdMediationStandIn::CreateBanner(const std::string& unitId, int position,
                                      uint32_t backgroundRgba) {
  Unit& unit = units_[unitId];
  // The format has to be set before LoadAd, which picks the load delay by it.
  unit.adtype = "banner";
  unit.position = position;
  unit.background = backgroundRgba;
  LoadAd(unitId);
}

void AdMediationStandIn::ShowBanner(const std::string& unitId) {
  units_[unitId].bannerShown = true;
}

void AdMediationStandIn::HideBanner(const std::string& unitId) {
  units_[unitId].bannerShown = false;
}

bool AdMediationStandIn::IsBannerShown(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.bannerShown;
}

int AdMediationStandIn::loadRequests(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it == units_.end() ? 0 : it->second.loadRequests;
}

}  // namespace game
