/*
 * Presents one run variant as a button and handles its selection. The first frame fills the label
 * and the marks from `runType`, so that field has to be set before then. A press stores the
 * variant in the run settings, then has RunTypeSelector build the description and write it to the
 * scene's text box.
 */
#include "progression/RunTypeButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/text/Label.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/RunType.h"
#include "progression/RunTypeSelector.h"
#include "run/Singleton.h"

namespace game {

namespace {
const engine::ContentName kMenuBlip{engine::ContentKind::Sound, "menuBlip"};
constexpr const char* kDescriptionTag = "RunTypeText";

// An absent mark counts as hidden, so after the first frame a button without a won mark describes
// its variant as not won.
bool Shown(const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeSelf(); }
void Show(const engine::Ref<engine::GameObject>& mark, bool show) {
  if (mark) mark->SetActive(show);
}
}  // namespace

PD_REGISTER_COMPONENT(RunTypeButton) {
  engine::TypeRegistry::Method<RunTypeButton>("SetRunType", &RunTypeButton::SetRunType);
}

void RunTypeButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "runType", runType);
  engine::Field(v, "hasWonImage", hasWonImage);
  engine::Field(v, "hasWonIronManImage", hasWonIronManImage);
  engine::Field(v, "isLockedImage", isLockedImage);
}

void RunTypeButton::OnFirstFrame() {
  // With no variant set, the label and the marks stay as the template made them.
  if (!runType) return;
  if (auto* label = gameObject()->GetComponentInChildren<engine::Label>(true)) {
    label->text = LanguageManager::TextOf(runType->runTypeLanguageKey);
    if (LanguageManager* lm = LanguageManager::main()) lm->SetFont(label->transform());
  }
  Show(hasWonImage, RunTypeSelector::CurrentCharacterHasWon(runType.get(), false));
  Show(hasWonIronManImage, RunTypeSelector::CurrentCharacterHasWon(runType.get(), true));
  Show(isLockedImage, !UnlockedRunType());
}

bool RunTypeButton::UnlockedRunType() const {
  return runType && RunTypeSelector::IsUnlocked(*runType);
}

void RunTypeButton::SetRunType() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kMenuBlip);
  // This write comes before the box check below, so the choice counts even in a scene without a
  // description box. A null variant is stored too; RunTypeManager::AssignRunType later replaces it
  // with the standard one.
  if (Singleton* settings = Singleton::Instance()) settings->runType = runType;
  // The marks are set at the first frame; a press before it (the screen's own first selection)
  // reads what they will show.
  const bool ready = started();
  const bool hasWon =
      ready ? Shown(hasWonImage) : RunTypeSelector::CurrentCharacterHasWon(runType.get(), false);
  const bool isLocked = ready ? Shown(isLockedImage) : !UnlockedRunType();
  engine::GameObject* box = engine::World::FindWithTag(kDescriptionTag);
  if (!box || !runType) return;
  RunTypeSelector::SetTextToBox(
      box->GetComponentInChildren<engine::Label>(true),
      RunTypeSelector::SetText(runType, hasWon, isLocked, runType->requiredToUnlock));
}

RunTypeButton* RunTypeButton::FindRunTypeButton(const RunType* runType) {
  // Variants are compared by address, not by content. A null argument matches a button whose
  // variant is not set.
  for (RunTypeButton* button : engine::World::FindObjectsOfType<RunTypeButton>())
    if (button->runType.get() == runType) return button;
  return nullptr;
}

}  // namespace game
