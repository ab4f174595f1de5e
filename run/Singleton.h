// The run-settings object that carries the player's choices across scene loads.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "app/IRunSettings.h"
#include "engine/core/Component.h"
#include "items/CharacterName.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class RunType;

/// The one object that carries the chosen character, the option values and the run flags from
/// the main menu into the game scene and back. The first one created becomes the instance for the
/// life of the Engine and survives every scene load; a copy in a later scene destroys its own
/// object at creation and leaves the first one's values untouched. It writes nothing to disk
/// itself: the run save and the settings file carry its values. The instance is what the app
/// service's start of a run from the menu reaches as its run settings. Main thread only.
class Singleton : public engine::Component, public IRunSettings {
 public:
  /// The highest run slot; slot files are "kvbRun" + slot + ".sav".
  static constexpr int kLastSaveSlot = 98;

  /// The instance, or null before the first one of this Engine is created.
  static Singleton* Instance();

  /// Sets `character` from `characterNumber` (0 Purse, 1 Tote, 2 CR8); any other number leaves
  /// it unchanged.
  void SetCharacterFromNumber();
  /// The menu's number of a character (0 Purse, 1 Tote, 2 CR8), -1 for one the menu doesn't offer.
  static int32_t NumberOf(CharacterName character);
  /// The lowest slot from 0 to 98 without a run save file in the data folder, or -1 when every
  /// slot holds one. Only asks whether each file exists. When the data folder can't be asked, the
  /// reason is logged and -1 is returned, so no run is started over a slot that may be in use.
  static int GetLowestSave();
  /// A new run starts from the menu: the guide hand is shown again (on the instance).
  static void StartNewGame();
  /// A run is started or resumed from the menu: no options-like panel is open any more.
  static void StartGameScene();

  void Describe(engine::FieldVisitor& v) override;

  void SetSkipTutorialWelcome(bool skip) override { SkipTutorialWelcome = skip; }
  bool HasRunType() const override { return runType != nullptr; }
  void GiveRunType(std::shared_ptr<RunType> type) override { runType = std::move(type); }
  bool IsDemo() const override { return isDemo; }
  bool DoUITutorial() const override { return doUITutorial; }
  void ClearClickBlocks() override;
  void BeginNewRun(int32_t number, int32_t costume) override;
  int32_t ChosenCharacter() const override { return static_cast<int32_t>(character); }
  int32_t RunTypeId() const override;

  /// Demo build: items not available in the demo never spawn, and only the first character and
  /// costume may start a run.
  bool isDemo = false;
  /// The tutorial run is behind the player.
  bool completedTutorial = false;
  /// The game scene is to resume the slot `saveNumber` instead of starting a new run.
  bool loadSave = false;
  /// Play the scripted tutorial in the next game scene.
  bool doTutorial = false;
  /// Show the interface tutorial of the publisher layer.
  bool doUITutorial = false;
  /// The character as the menu counts it: 0, 1 or 2.
  int32_t characterNumber = 0;
  /// The character chosen for the run.
  CharacterName character = CharacterName::Purse;
  /// The chosen run variant; null until one is chosen (a resumed run takes the saved one).
  std::shared_ptr<RunType> runType;
  int32_t costumeNumber = 0;
  /// Screen brightness option: the intensity of the game scene's global light.
  float brightness = 0.5f;
  /// Speed factor of item animations (the energy charges move at their speed times the larger
  /// of this and 0.1).
  float itemAnimationSpeed = 0.1f;
  bool rotateButton = false;
  /// Option: inline icons in card texts.
  bool showEmojis = true;
  /// An options-like panel is open; a moving energy charge waits meanwhile.
  bool showingOptions = false;
  /// When off, player and enemy actions do not wait for their animations.
  bool playerAnimations = true;
  /// Iron-man run: its save goes when the player leaves a room and at the final death.
  bool ironMan = false;
  /// Frame-rate option (frames per second); the settings file supplies 60 when it has none.
  int32_t fps = 60;
  /// Horizontal resolution of the pixel-perfect camera option.
  int32_t resolutionX = 1280;
  bool SkipTutorialWelcome = false;
  /// The current run slot, 0 to 98.
  int32_t saveNumber = 0;
  /// The player's answer on the analytics consent screen.
  bool analyticsActive = false;
  /// The end-of-run record of this run has been taken.
  bool analyticsSent = false;
  int32_t GuideHandTimes = 0;

 protected:
  void OnCreate() override;
};

}  // namespace game
