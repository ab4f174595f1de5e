/*
 * Runs the choice of character and costume, from the window's opening to the start of a run. A
 * character change writes the run settings, then starts one slide routine for each strip present;
 * a finished slide selects a costume from the chosen panel, and StartGame reads that selection.
 * `isChanging` is the gate between these steps: it is raised before the slides start and lowered
 * when one ends, and both a new change and a start look at it. Closing has two halves: CloseMenu
 * starts an animation, and OnFrame does the rest once the animator's object is inactive.
 */
#include "progression/CostumeSelector.h"

#include <algorithm>
#include <string>

#include "app/IApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "presentation/SoundManager.h"
#include "progression/ButtonMark.h"
#include "progression/ButtonMarkGroup.h"
#include "progression/ImgBindImage.h"
#include "progression/OptionsSaveManager.h"
#include "progression/RunType.h"
#include "run/Singleton.h"

namespace game {

namespace {
const engine::ContentName kMenuBlip{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};
constexpr const char* kMainMenuWindow = "UIMainMenu";

// With no sound manager the menu works on in silence.
void PlayBlip() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kMenuBlip);
}

template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

// An index outside the strip, or a missing strip, gives null; SetCostume takes that null as
// nothing to select.
engine::Transform* ChildAt(engine::Transform* strip, int32_t index) {
  if (!strip || index < 0 || static_cast<size_t>(index) >= strip->childCount()) return nullptr;
  return strip->GetChild(static_cast<size_t>(index));
}

// Only the alpha fades: a panel's tinted parts (a lock over it) keep their colours.
void SetAlpha(engine::Image* image, float alpha) {
  if (!image) return;
  engine::Color c = image->color;
  c.a = alpha;
  image->color = c;
}
}  // namespace

PD_REGISTER_COMPONENT(CostumeSelector) {
  using C = CostumeSelector;
  engine::TypeRegistry::Method<C>("ChooseNextCharacter", &C::ChooseNextCharacter);
  // Content calls this under the name "SelectCostume", but it is bound to the overload-like
  // wrapper that takes the button's object, not to the method of that name.
  engine::TypeRegistry::Method<C>("SelectCostume", &C::SelectCostumeButton);
  engine::TypeRegistry::Method<C>("StartGame", &C::StartGame);
  engine::TypeRegistry::Method<C>("RunTypeButtonPressed", &C::RunTypeButtonPressed);
  engine::TypeRegistry::Method<C>("CloseMenu", &C::CloseMenu);
}

void CostumeSelector::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "characterScroller", characterScroller);
  engine::Field(v, "characterSelectionList", characterSelectionList);
  engine::Field(v, "skinScroller", skinScroller);
  engine::Field(v, "animator", animator);
  engine::Field(v, "runTypeMaster", runTypeMaster);
  engine::Field(v, "runTypeMasterButton", runTypeMasterButton);
  engine::Field(v, "imgBindImageCharacter1", imgBindImageCharacter1);
  engine::Field(v, "imgBindImageCharacter2", imgBindImageCharacter2);
  engine::Field(v, "customers", customers);
  engine::Field(v, "OnChangeCharacter", OnChangeCharacter);
  engine::Field(v, "standardRun", standardRun);
}

void CostumeSelector::OnFirstFrame() {
  // The highest valid child index: five panels give 4, an empty or missing strip gives -1.
  maxCharacterNumber = characterScroller
                           ? static_cast<int32_t>(characterScroller->transform()->childCount()) - 1
                           : -1;
}

void CostumeSelector::OnFrame() {
  // `closing_` makes the save and the close happen once per opening, because the animator's object
  // stays inactive in the frames that follow. Setup clears it again for the next opening.
  if (closing_ || !animator || animator->gameObject()->activeSelf()) return;
  // The closing animation has hidden the menu.
  closing_ = true;
  if (OptionsSaveManager* file = OptionsSaveManager::Find()) file->SaveOptions();
  if (IUI* ui = Get<IUI>()) ui->CloseUI(std::string(kMainMenuWindow));
}

void CostumeSelector::Setup(int32_t character, int32_t skin) {
  // The object must be active before `closing_` is cleared and the next frame comes, or OnFrame
  // would take the menu for closed at once.
  if (animator) animator->gameObject()->SetActive(true);
  closing_ = false;
  if (runTypeMaster) runTypeMaster->SetActive(false);
  ChooseNextCharacter(character);
  SetCostume(skinScroller ? ChildAt(skinScroller->transform(), skin) : nullptr);
  if (characterSelectionList) characterSelectionList->SwitchMark(character);
}

void CostumeSelector::ChooseNextCharacter(int32_t change) {
  PlayBlip();
  if (runTypeMaster) runTypeMaster->SetActive(false);
  if (isChanging) return;
  characterNumber = change;
  // Raised before the routines start, because their end lowers it.
  isChanging = true;
  if (Singleton* settings = Singleton::Instance()) {
    settings->characterNumber = change;
    settings->SetCharacterFromNumber();
    // Dropping the earlier variant lets the app service fall back on `standardRun` at the start.
    settings->runType = nullptr;
  }
  // The strip moves left to bring a panel into view: character 2 needs x = -1900, character 0
  // needs x = 0.
  const engine::Vec2 to{-kPanelWidth * static_cast<float>(change), 0};
  if (skinScroller)
    StartRoutine(Slide(skinScroller, skinScroller->anchoredPosition(), to, kSlideSeconds));
  if (characterScroller)
    StartRoutine(
        Slide(characterScroller, characterScroller->anchoredPosition(), to, kSlideSeconds));
  // Without strips there is nothing to wait for.
  if (!skinScroller && !characterScroller) isChanging = false;
  // Listeners hear of the change as the slide begins, not when it has arrived.
  OnChangeCharacter.Invoke(change);
}

engine::Routine CostumeSelector::Slide(engine::Ref<engine::RectTransform> strip, engine::Vec2 from,
                                       engine::Vec2 to, float duration) {
  // Clears the old character's costume, so that StartGame can't pass on an index that belongs to
  // another panel.
  targetDestination = nullptr;
  std::vector<engine::Ref<engine::Image>> fadingIn;
  std::vector<engine::Ref<engine::Image>> fadingOut;
  engine::Transform* panels = strip->transform();
  for (size_t i = 0; i < panels->childCount(); ++i) {
    engine::GameObject* panel = panels->GetChild(i)->gameObject();
    const bool chosen = static_cast<int32_t>(i) == characterNumber;
    // An earlier slide may have switched this panel off, so it must be active again before it can
    // fade in.
    if (chosen) panel->SetActive(true);
    for (engine::Image* image : panel->GetComponentsInChildren<engine::Image>(true))
      (chosen ? fadingIn : fadingOut).emplace_back(image);
  }
  // Time counted in whole fixed steps, so a slide takes the same number of steps every time
  // (ten at 0.02 s a step), however the step's float sums up.
  const int total = std::max(1, engine::RoundToEven(duration / engine::Time::fixedDeltaTime()));
  // Counting from 1 to `total` makes the last pass use along = 1, so the strip lands exactly on
  // `to`. As `total` is at least 1, this holds even for a duration shorter than half a step.
  for (int steps = 1; steps <= total; ++steps) {
    // The strip can be destroyed while the routine waits, so it is tested again on every step.
    if (!strip) co_return;
    const float along = static_cast<float>(steps) / static_cast<float>(total);
    strip->SetAnchoredPosition(from + (to - from) * along);
    // The old panels fade twice as fast as the new one appears. At step 3 of 10 they are at 0.4
    // and the new one at 0.3; from step 5 on they are fully transparent.
    const float outAlpha = 1 - std::clamp(2 * along, 0.0f, 1.0f);
    for (const auto& image : fadingOut) SetAlpha(image.Get(), outAlpha);
    for (const auto& image : fadingIn) SetAlpha(image.Get(), along);
    co_await engine::NextFixedStep{};
  }
  // Only the character strip's other panels are switched off; those of the costume strip stay
  // active at alpha 0.
  if (characterScroller)
    for (size_t i = 0; i < characterScroller->transform()->childCount(); ++i)
      if (static_cast<int32_t>(i) != characterNumber)
        characterScroller->transform()->GetChild(i)->gameObject()->SetActive(false);
  // Selects while `isChanging` is still true, so the gate opens with the costume already in place.
  SetCostume(skinScroller ? ChildAt(skinScroller->transform(), characterNumber) : nullptr);
  isChanging = false;
}

void CostumeSelector::SetCostume(engine::Transform* skinParent) {
  PlayBlip();
  if (!skinParent) return;
  // Marks on inactive objects are not searched for, so a hidden costume button can't become the
  // default.
  auto marks = skinParent->gameObject()->GetComponentsInChildren<ButtonMark>();
  if (!marks.empty()) SelectCostume(marks.front()->transform());
}

void CostumeSelector::SelectCostume(engine::Transform* t) {
  PlayBlip();
  // Stored before the pictures refresh, so that a picture which reads the selection finds the new
  // one.
  targetDestination = t;
  if (imgBindImageCharacter1) imgBindImageCharacter1->Refresh();
  if (imgBindImageCharacter2) imgBindImageCharacter2->Refresh();
}

void CostumeSelector::SelectCostumeButton(engine::Object* button) {
  // A null argument or an object of another type fails the cast and leaves the selection as it
  // was.
  if (auto* object = dynamic_cast<engine::GameObject*>(button)) SelectCostume(object->transform());
}

void CostumeSelector::StartGame() {
  if (isChanging || !targetDestination) {
    engine::Log::Info("CostumeSelector: no costume is selected yet; the start waits for it");
    return;
  }
  IApp* app = Get<IApp>();
  if (!app) {
    engine::Log::Error("CostumeSelector: no app service, so no run starts");
    return;
  }
  // The costume is passed as a position among siblings, so the third button under its parent gives
  // 2. Reordering the buttons in the content changes which costume each one stands for.
  app->StartGame(standardRun, characterNumber, targetDestination->GetSiblingIndex());
}

void CostumeSelector::RunTypeButtonPressed() { PlayBlip(); }

void CostumeSelector::CloseMenu() {
  PlayBlip();
  // Only starts the animation; saving and closing wait in OnFrame until it has switched the object
  // off.
  if (animator) animator->Play(kOutState);
}

}  // namespace game
