// The character and costume chooser of the main-menu window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class Object;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class ButtonMarkGroup;
class ImgBindImage;
class RunType;

/// Lives inside the main-menu window's template and dies with the window. Two strips (character
/// panels and costume panels, 950 units apart, child index = character number) slide together
/// to the chosen character over 0.2 s of fixed steps; the chosen character goes to the run
/// settings at once, the costume (the selected costume button's index among its siblings) only
/// when the game starts. While a slide runs no costume is selected: a further character change
/// and a start are both ignored then.
class CostumeSelector : public engine::Component {
 public:
  /// Width of one character panel in the strips.
  static constexpr float kPanelWidth = 950;
  static constexpr float kSlideSeconds = 0.2f;

  void Describe(engine::FieldVisitor& v) override;

  /// The window opens (or is sent its open message): the menu shows, the run-variant panel hides,
  /// the strips go to `character`, and that character's button is marked.
  void Setup(int32_t character, int32_t skin);
  /// A character button: `change` is the character number. Ignored but for its sound and hiding
  /// the run-variant panel while a slide runs; otherwise clears the chosen run variant.
  void ChooseNextCharacter(int32_t change);
  /// Selects the first active marked costume button under `skinParent`, if any.
  void SetCostume(engine::Transform* skinParent);
  /// A costume button: it becomes the selected costume and the pictures follow it.
  void SelectCostume(engine::Transform* t);
  /// SelectCostume as a content button calls it, with the button's object.
  void SelectCostumeButton(engine::Object* button);
  /// Starts the run through the app service with the standard variant, the character and the
  /// selected costume's index. Ignored (logged) while a slide runs or no costume is selected.
  void StartGame();
  void RunTypeButtonPressed();
  /// Plays the menu's closing animation; the window closes when it has hidden the menu.
  void CloseMenu();

  engine::Ref<engine::RectTransform> characterScroller;
  engine::Ref<ButtonMarkGroup> characterSelectionList;
  engine::Ref<engine::RectTransform> skinScroller;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> runTypeMaster;
  engine::Ref<engine::GameObject> runTypeMasterButton;
  engine::Ref<ImgBindImage> imgBindImageCharacter1;
  engine::Ref<ImgBindImage> imgBindImageCharacter2;
  std::vector<engine::Ref<engine::Transform>> customers;
  /// Raised with the new character number after each change.
  engine::UIEvent<int32_t> OnChangeCharacter;
  /// The selected costume button; none while a slide runs.
  engine::Ref<engine::Transform> targetDestination;
  int32_t characterNumber = 0;
  int32_t maxCharacterNumber = 0;
  /// Given to the app service, which uses it when no variant was chosen.
  std::shared_ptr<RunType> standardRun;
  bool isChanging = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine Slide(engine::Ref<engine::RectTransform> strip, engine::Vec2 from,
                        engine::Vec2 to, float duration);
  bool closing_ = false;
};

}  // namespace game
