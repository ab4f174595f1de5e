#include "progression/RunTypeSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "presentation/LanguageManager.h"
#include "progression/RunType.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextRte1{engine::ContentKind::TextKey, "rte1"};

bool Exists(const std::string& key) {
  LanguageManager* lm = LanguageManager::main();
  return lm && lm->KeyExists(key);
}
}  // namespace

PD_REGISTER_COMPONENT(RunTypeSelector) {}

std::string RunTypeSelector::SetText(
    const std::shared_ptr<RunType>& runType, bool hasWon, bool /*isLocked*/,
    const std::vector<std::shared_ptr<RunType>>& /*lockedBehindRuns*/) {
  if (!runType) return "";
  const std::string& key = runType->runTypeLanguageKey;
  std::string text = "<br><b><size=140%>" + LanguageManager::TextOf(key) + "<br></size></b>";
  if (Exists(key + "d")) text += "<br>" + LanguageManager::TextOf(key + "d") + "<br>";
  // TODO(run-variant work): one description line per modifier (the kind's text key with "/x"
  // or the names it lists).
  if (hasWon) text += "<br><color=#DD9D40>" + LanguageManager::TextOf(kTextRte1) + "</color>";
  // TODO(run-variant work): the lock lines of `lockedBehindRuns` ("rte2" / "rte2b" and the
  // variants still to win), which need the cross-run progress file.
  text += "<br>";
  return text;
}

}  // namespace game
