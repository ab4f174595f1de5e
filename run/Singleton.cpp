/*
 * Keeps the run settings in one shared instance, which the rest of the game reaches through
 * Instance() or the IRunSettings service. OnCreate claims that place and registers the lookup;
 * StartNewGame and StartGameScene are written against the instance and log a warning when there is
 * none. The character is held both as a number and as a CharacterName, and SetCharacterFromNumber
 * must run after the number changes to keep the two in step.
 */
#include "run/Singleton.h"

#include <string>

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/TypeRegistry.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "progression/RunType.h"
#include "run/GameManager.h"

namespace game {

namespace {
// Reads as null once the instance's object is destroyed, so a later copy can take over.
engine::Ref<Singleton>& InstanceRef() {
  static engine::Ref<Singleton> instance;
  return instance;
}

// The position is the character number: 0 is Purse, 1 Tote, 2 CR8. Reordering changes what
// existing numbers mean, and a new entry also needs the bound of 3 raised in
// SetCharacterFromNumber and NumberOf.
constexpr CharacterName kCharacterByNumber[] = {CharacterName::Purse, CharacterName::Tote,
                                                CharacterName::CR8};

// What a new run shows of the guide hand.
constexpr int kGuideHandTimesOfANewGame = 5;
}  // namespace

PD_REGISTER_COMPONENT(Singleton) {}

// The reference is a function static, so it would otherwise outlive the engine whose object it
// names.
PD_RESET_WITH_ENGINE(RunSettings) { InstanceRef().Reset(); }

Singleton* Singleton::Instance() { return InstanceRef().Get(); }

void Singleton::OnCreate() {
  // Through the instance, so the app service never reaches a copy or a destroyed one.
  if (engine::ClaimSingleInstance(InstanceRef(), this))
    IRunSettings::Register([]() -> IRunSettings* { return Instance(); });
  // Runs whether or not the claim succeeded, so a copy's character follows its number too.
  SetCharacterFromNumber();
}

void Singleton::ClearClickBlocks() { GameManager::ClearBlocks(); }

// 0 also stands for having no run type.
int32_t Singleton::RunTypeId() const { return runType ? runType->ID : 0; }

// The number has to be stored before SetCharacterFromNumber, which reads it. The two calls at the
// end work on Instance().
void Singleton::BeginNewRun(int32_t number, int32_t costume) {
  characterNumber = number;
  SetCharacterFromNumber();
  costumeNumber = costume;
  StartGameScene();
  StartNewGame();
}

void Singleton::SetCharacterFromNumber() {
  // A number outside 0 to 2 leaves character as it was: 1 gives Tote, 7 changes nothing.
  if (characterNumber >= 0 && characterNumber < 3) character = kCharacterByNumber[characterNumber];
}

int32_t Singleton::NumberOf(CharacterName character) {
  for (int32_t n = 0; n < 3; ++n)
    if (kCharacterByNumber[n] == character) return n;
  return -1;
}

// Returns the first gap, not the slot after the last: with files for 0, 1 and 3 it gives 2. The
// result is -1 both when every slot is taken and when a check fails, so callers must test for a
// negative. The file name has to match SaveManager::SlotFile.
int Singleton::GetLowestSave() {
  try {
    for (int slot = 0; slot <= kLastSaveSlot; ++slot)
      if (!engine::SaveFile::Exists({"kvbRun" + std::to_string(slot) + ".sav"})) return slot;
  } catch (const engine::SaveError& e) {
    engine::Log::Error(std::string("Singleton: can't look for a free run slot: ") + e.what());
  }
  return -1;
}

void Singleton::StartNewGame() {
  if (Singleton* s = Instance())
    s->GuideHandTimes = kGuideHandTimesOfANewGame;
  else
    engine::Log::Warn("Singleton: StartNewGame with no run-settings object");
}

void Singleton::StartGameScene() {
  if (Singleton* s = Instance())
    s->showingOptions = false;
  else
    engine::Log::Warn("Singleton: StartGameScene with no run-settings object");
}

void Singleton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  using engine::Field;
  Field(v, "isDemo", isDemo);
  Field(v, "completedTutorial", completedTutorial);
  Field(v, "loadSave", loadSave);
  Field(v, "doTutorial", doTutorial);
  Field(v, "doUITutorial", doUITutorial);
  Field(v, "characterNumber", characterNumber);
  Field(v, "character", character);
  Field(v, "runType", runType);
  Field(v, "costumeNumber", costumeNumber);
  Field(v, "brightness", brightness);
  Field(v, "itemAnimationSpeed", itemAnimationSpeed);
  Field(v, "rotateButton", rotateButton);
  Field(v, "showEmojis", showEmojis);
  Field(v, "showingOptions", showingOptions);
  Field(v, "playerAnimations", playerAnimations);
  Field(v, "ironMan", ironMan);
  Field(v, "fps", fps);
  Field(v, "resolutionX", resolutionX);
  Field(v, "SkipTutorialWelcome", SkipTutorialWelcome);
  Field(v, "saveNumber", saveNumber);
  Field(v, "analyticsActive", analyticsActive);
  Field(v, "analyticsSent", analyticsSent);
  Field(v, "GuideHandTimes", GuideHandTimes);
}

}  // namespace game
