// The scrolling credits panel: a long text file shown a view's worth of lines at a time.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class FieldVisitor;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

/// On the credits panel of a scene (the title's). The list itself is a text file of the content
/// folder; only the lines in view are put into `backersList`, so a list of any length scrolls
/// without laying it out whole. The panel's scroll view calls UpdateText as it moves; its close
/// button calls EndEvent, which plays the box's "Out" animation. Each time the panel is shown it
/// fills the list for where the view stands and can be closed again. Main thread only.
class Credits : public engine::Component {
 public:
  /// The name of the list's file in the content folder.
  static constexpr const char* kFileName = "credits.txt";
  /// The height of one line of the list, in canvas units, and the lines shown at once.
  static constexpr float kLineHeight = 41.4f;
  static constexpr int kLinesShown = 17;

  engine::Ref<engine::Label> backersList;
  engine::Ref<engine::RectTransform> contentMaskTransform;
  engine::Ref<engine::RectTransform> contentBox;
  engine::Ref<engine::Animator> eventBoxAnimator;
  bool finished = false;
  /// The list's file: the content folder joined with kFileName (set at creation).
  std::string path;

  /// Shows the lines in view: with a = the y of the mask's anchored position plus the y of the
  /// list label's parent's, the label shows kLinesShown lines from a / kLineHeight (rounded half
  /// to even) and stands at (0, min(0, -a)).
  void UpdateText();
  /// `count` lines of the file, each followed by "\n", starting after the first `line` - 1 lines
  /// (so lines 0 and 1 both start at the top). Lines past the end, and every line of a file that
  /// can't be read (logged), are empty.
  static std::string GetLine(const std::string& file, int line, int count);
  /// Closes the panel once: the box plays "Out", the run settings' options flag is cleared and,
  /// in the game scene, the items take presses again. Later calls do nothing until the panel is
  /// shown again.
  void EndEvent();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace game
