// The save slot menu: every saved run, newest first, in the window "UISave".
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

/// Lives in the template of the window "UISave", which the title screen opens; it dies with that
/// window. At its first frame it lists a row (SaveSlot) for every slot that has a file; its close
/// button (EndEvent) plays the box's "Out" animation, and once that animation has switched the
/// box off the window is closed. Main thread only.
class SaveMenuManager : public engine::Component {
 public:
  /// Adds the row of slot `slot` under `saveSlotsParent`, filled and placed before every row of
  /// an older file (rows of equal times stay in slot order).
  void ShowSaveSlot(int32_t slot);
  /// The close button; a second press does nothing.
  void EndEvent();

  void Describe(engine::FieldVisitor& v) override;

  /// The row template; it holds a SaveSlot in its tree.
  std::shared_ptr<engine::Template> saveSlotPrefab;
  /// The list parent. Its fixed children count too: the no-saves text shows while it has fewer
  /// than two children.
  engine::Ref<engine::Transform> saveSlotsParent;
  /// The menu's box; its "Out" state ends by switching the box off.
  engine::Ref<engine::Animator> eventBoxAnimator;
  engine::Ref<engine::GameObject> noSavesText;
  /// The menu has begun to close.
  bool finished = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void CloseWindow();
  bool closed_ = false;
};

}  // namespace game
