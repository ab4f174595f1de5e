#include "sdk/AdStandInScreen.h"

#include <cmath>

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ITextDisplay.h"
#include "sdk/AdMediationStandIn.h"

namespace game {

namespace {
engine::Ref<AdStandInScreen> s_inst;
PD_RESET_WITH_ENGINE(AdStandInScreen) { s_inst.Reset(); }

const char* KindOf(const std::string& adtype) {
  if (adtype == "reward") return "Rewarded test ad";
  if (adtype == "appopen") return "App-open test ad";
  return "Test ad";
}
}  // namespace

AdStandInScreen* AdStandInScreen::Inst() { return s_inst.Get(); }

void AdStandInScreen::OnCreate() {
  // The first instance stays. A second one, such as from loading its scene again, destroys its own
  // object before it can replace s_inst.
  if (s_inst && s_inst.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  s_inst = this;
  gameObject()->DontDestroyOnLoad();
}

void AdStandInScreen::OnFirstFrame() {
  // Hides just the child panel; this object is left active, as its OnFrame has to bring the panel
  // back.
  if (engine::Transform* panel = transform()->Find("Panel")) panel->gameObject()->SetActive(false);
}

void AdStandInScreen::OnFrame() {
  const AdMediationStandIn& sdk = AdMediationStandIn::Instance();
  const std::string& unit = sdk.showingUnit();
  engine::Transform* panel = transform()->Find("Panel");
  if (!panel) return;
  if (unit.empty()) {
    if (!shownUnit_.empty()) {
      panel->gameObject()->SetActive(false);
      shownUnit_.clear();
    }
    return;
  }
  // An empty shownUnit_ means the panel is down, so the switch and the log line happen once per
  // appearance and not in each frame.
  if (shownUnit_.empty()) {
    panel->gameObject()->SetActive(true);
    engine::Log::Info("ad stand-in: the test ad of " + unit + " is on screen");
  }
  shownUnit_ = unit;
  // Rounded up, so 2.1 s left reads as 3 and 0 appears only when no time is left.
  const int left = static_cast<int>(std::ceil(sdk.showingSecondsLeft()));
  SetLine(std::string(KindOf(sdk.showingAdType())) + "\nends in " + std::to_string(left) + " s");
}

void AdStandInScreen::SetLine(const std::string& line) {
  // OnFrame calls this every frame, but the text changes about once a second; the labels are
  // touched only then.
  if (line == line_) return;
  line_ = line;
  if (engine::Transform* text = transform()->Find("Panel/Text"))
    for (const auto& c : text->gameObject()->RawComponents())
      if (auto* display = dynamic_cast<engine::ITextDisplay*>(c.get()))
        display->SetDisplayedText(line);
}

void AdStandInScreen::Close() { AdMediationStandIn::Instance().CloseShowingAd(); }

PD_REGISTER_COMPONENT(AdStandInScreen) {
  // Registers the method under its name, which is how the template's button reaches it.
  engine::TypeRegistry::Method<AdStandInScreen>("Close", &AdStandInScreen::Close);
}

}  // namespace game
