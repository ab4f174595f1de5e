// The core game's options panel: sliders, toggles and drop-downs bound to the settings, delete-all,
// quit to the menu and the two link operations.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Dropdown;
class FieldVisitor;
class GameObject;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

/// The panel, made from a template whose controls call its handlers by name. Control events in
/// its first half second (its own set-up writing the controls) change nothing, except the frame
/// rate and width drop-downs, which write back the same values. When its box's closing animation
/// has hidden the box, it saves the settings once through the scene's OptionsSaveManager and
/// destroys itself. Main thread only.
class Options : public engine::Component {
 public:
  /// Frame rates of the frame-rate drop-down's options; the last one is captioned "unlimited".
  static constexpr int32_t kFpsCodes[] = {15, 30, 45, 60, 99};
  /// Widths of the width drop-down's options.
  static constexpr int32_t kResolutionCodes[] = {640, 1280, 1920, 2560, 3200};
  /// Seconds after opening during which control events are the panel's own set-up.
  static constexpr float kSettleSeconds = 0.5f;

  /// The reference the pixel-perfect camera takes from a width.
  struct PixelPerfectReference {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pixelsPerUnit = 0;
  };
  /// The width raised to 640, its height (× 0.5625, halves to even) and pixels per unit (width
  /// / 20).
  static PixelPerfectReference ReferenceOf(int32_t resolutionX);
  /// Applies the run settings' width to the scene's pixel-perfect cameras: they snap to the grid
  /// of ReferenceOf's pixels per unit. Returns the reference applied.
  static PixelPerfectReference SetPixelPerfect();

  /// Leaves the run for the menu. Not iron-man: the store description closes, the run's own slot
  /// file is deleted and the menu procedure starts. Iron-man: only when `overrideIronMan` or a
  /// save is allowed now, the run is saved and then left; else nothing.
  static void QuitGame(bool overrideIronMan);

  /// The program that opens links (the desktop's URL handler); tests point it elsewhere.
  static inline std::string urlHandler = "xdg-open";
  /// Starts the URL handler with `link` as its one argument, without a shell and without waiting
  /// for it (a thread of its own reaps it). False, logged, when it can't be started (none
  /// installed).
  static bool StartUrlHandler(const std::string& link);
  /// Opens the link with the URL handler.
  void OpenLink(const std::string& link);
  /// Putting the link on the clipboard is not available: logged, and no pop-up claims it.
  void CopyLink(const std::string& link);

  void ChangeVolume();
  void EndVolumeChange();
  void ChangeToggles();
  void ChangeFPS();
  void SetResolution();
  void ChangeQuality();
  void ChangeScreenSize();
  void ChangeScreenResolution();
  void ChangeLanguage();
  void SetOptionLanguage();
  void ResetButtonText(engine::Dropdown* dropDown);
  void SetFont(engine::Transform* transform);
  void DeleteAllSaveButton();
  /// Deletes every run slot, the default file, the progress file and the settings file; the
  /// values in memory stay, and closing the panel writes the settings file again.
  void ConfirmDeleteAllSaves();
  /// Closes the panel once: the box plays "Out" and the run may go on.
  void EndEvent();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> returnToMenuButton;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;
  engine::Ref<engine::Slider> itemAnimationSpeedSlider;
  engine::Ref<engine::Slider> brightnessSlider;
  engine::Ref<engine::Dropdown> screenSize;
  engine::Ref<engine::Dropdown> quality;
  engine::Ref<engine::Dropdown> languageDropDown;
  engine::Ref<engine::Dropdown> fpsDropDown;
  engine::Ref<engine::Dropdown> resolutionDropDown;
  engine::Ref<engine::Toggle> rotateButtonToggle;
  engine::Ref<engine::Toggle> playerAnimationsToggle;
  engine::Ref<engine::Toggle> emojiToggle;
  /// The panel is closing.
  bool finished = false;
  engine::Ref<engine::Animator> eventBoxAnimator;
  engine::Ref<engine::GameObject> deleteAllButton;
  engine::Ref<engine::GameObject> confirmDeleteAllButton;
  /// Seconds since the panel opened, counted up to kSettleSeconds.
  float timePassed = 0;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool Settled() const { return timePassed >= kSettleSeconds; }

  bool saved_ = false;
};

}  // namespace game
