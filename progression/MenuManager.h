// The title screen of the main-menu scene: its buttons, starting a new run and resuming the
// saved one.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/IGuide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class IApp;
class IPrize;
class IUI;
struct GoldEvent;

/// One per visit of the "MainMenu" scene, on a root object of that scene; it dies with the scene.
/// At its first frame it takes the window manager, the app and the prize services, wires its
/// buttons, closes the item description and event windows, starts the title song, and 0.4 s
/// later (a timer owned by its object) enables the title's animator and sets its trigger
/// "continue". While enabled it listens on the bus to "ADEvent" and "GoldEvent".
///
/// The buttons of windows that are not built yet (daily sign-in, ad diamonds, prize package,
/// talents, reward wheel, quests, shop, tickets, options) open their window once its class is
/// registered, and until then log that it is not available.
///
/// Starting a run picks the lowest free save slot; with every slot in use no run starts, and a
/// pop-up asks the player to delete a saved run first. Main thread only.
class MenuManager : public engine::Component, public ITitleGuide {
 public:
  /// The title's play button: with a run saved in slot 0 it asks whether to continue it (yes
  /// resumes slot 0), and on no whether to start a new run over it (no changes nothing; yes
  /// deletes slot 0's save). A new run is set up with the tutorial in the lowest free slot and
  /// the main-menu window opens; once it is open the title fades out. Runs as a task: the
  /// questions are message boxes.
  void LoadGame();
  /// As LoadGame, with the main-menu window opening on that character and costume.
  void LoadGame(int defaultCharacter, int defaultSkin);
  /// Starts a new run without asking: the save of slot 0 goes, the run settings are set for a
  /// new run with the tutorial in the lowest free slot, and the main-menu window opens on the
  /// first character and costume.
  void LoadNewGame();
  /// The tutorial-skipping start: a new run without the tutorial in the lowest free slot; the
  /// main-menu window opens and the title fades out.
  void LoadTovik();
  /// The title's load button: opens the slot menu (window "UISave") and fades the title out.
  void OpenSaveMenuManager();
  void OpenOptions();
  /// Only the sound: the scene shows the credits.
  void OpenCredits();
  void QuitGame();
  void OnSignClick();
  void OnAdDiamondClick();
  void OnPrizeClick();
  /// Hides the guide (completing step 102 when that is the one shown) and opens the talent tree,
  /// fading the title out.
  void OnTalentClick();
  void OnWheelClick();
  void OnQuestClick();
  void OnShopClick();
  void OnTickClick();
  /// Opens the pop-up window with the text at the point (x, y) and the speed, and fades the
  /// title out.
  void CreatePopUp(const std::string& text, float x, float y, float speed);
  /// Fades the title back in, as a window that covered it closes.
  void FadeIn();
  /// Asks the guide service to show step 101 over the talent button (a rectangle on the title's
  /// canvas, no text), 300 ms from now; nothing when the title has gone by then.
  engine::Task<void> ShowTalentGuide() override;
  /// Shows `hand` once after the first fight (recording that it was shown), else hides it.
  void CheckShowHand();
  /// Resumes the slot the run settings name (`saveNumber`): the settings are set for a resume and
  /// the game scene loads it. Without run settings nothing changes (the game would start a new
  /// run instead), logged. The slot menu's rows call it too, so it needs no title.
  static void LoadGameAndContinueSave();
  /// Whether slot 0 has a run save.
  static bool ExistSaveGame();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Animator> mainAnimator;
  engine::Ref<engine::GameObject> tovikanButton;
  engine::Ref<engine::GameObject> continueButton;
  /// The title's group, faded out while a window covers the title.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Button> shopBtn;
  engine::Ref<engine::Button> signButton;
  engine::Ref<engine::Button> btnTalent;
  engine::Ref<engine::Button> btnPrize;
  engine::Ref<engine::Button> btnWheel;
  engine::Ref<engine::Button> btnQuest;
  /// The ticket button (its notification dot comes with the dot widgets).
  engine::Ref<engine::Button> taskBtn;
  engine::Ref<engine::Button> adDiamondButton;
  /// Not read.
  bool showGuide = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  using Preselection = std::optional<std::pair<int, int>>;
  engine::Task<void> AskAndLoad(Preselection preselect);
  /// Sets up a new run (see LoadGame) and opens the main-menu window; false when every save
  /// slot is in use, which starts nothing.
  bool NewRun(const Preselection& preselect, bool fade);
  void OnGoldEvent(const GoldEvent& payload);
  void OnAdHandler();
  void DimAdDiamond();
  engine::Routine OpenTitle();
  void FadeTo(float alpha, float seconds);

  IUI* _ui = nullptr;
  IApp* _app = nullptr;
  IPrize* _prize = nullptr;
  engine::EventSubscription _adEvents;
  engine::EventSubscription _goldEvents;
};

}  // namespace game
