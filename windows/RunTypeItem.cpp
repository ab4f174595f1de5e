/*
 * Shows one run variant as a toggle and reports to the window when it is turned on. SetRuneType
 * fills the entry and attaches the listener, so it has to come before SetSel for the selection to
 * be reported. Listeners add up, so an item is set up once.
 */
#include "windows/RunTypeItem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"
#include "presentation/LanguageManager.h"
#include "progression/RunType.h"
#include "progression/RunTypeSelector.h"

namespace game {

namespace {
// The variant drawn on the plain background; every other one has the hard background.
constexpr const char* kNormalVariantKey = "rt1";
}  // namespace

PD_REGISTER_COMPONENT(RunTypeItem) {}

void RunTypeItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "button", button);
  engine::Field(v, "text", text);
  engine::Field(v, "locked", locked);
  engine::Field(v, "normalBg", normalBg);
  engine::Field(v, "hardBg", hardBg);
}

void RunTypeItem::SetRuneType(std::shared_ptr<RunType> runType, ClickAction clickAction) {
  _runType = std::move(runType);
  _clickAction = std::move(clickAction);
  // Without a variant the template's look stays and the toggle gets no listener.
  if (!_runType) return;
  const bool normal = _runType->runTypeLanguageKey == kNormalVariantKey;
  if (normalBg) normalBg->SetActive(normal);
  if (hardBg) hardBg->SetActive(!normal);
  // The lock is worked out here once; a variant unlocked later shows it after the item is built
  // again.
  if (locked) locked->SetActive(!UnlockedRunType());
  if (text) text->text = LanguageManager::TextOf(_runType->runTypeLanguageKey);
  if (button)
    button->onValueChanged.AddListener([this](bool on) {
      // Turning off is not reported. The lock is read from the mark, so the window hears what the
      // player sees; without a mark the variant counts as unlocked.
      if (on && _clickAction) _clickAction(_runType, locked && locked->activeSelf());
    });
}

void RunTypeItem::SetSel() {
  if (button) button->SetIsOn(true);
}

bool RunTypeItem::UnlockedRunType() const {
  return _runType && RunTypeSelector::IsUnlocked(*_runType);
}

}  // namespace game
