// Components that set rect sizes and positions during the layout pass.
#pragma once

namespace engine {

/// Implemented by layout groups (which drive their children) and size fitters (which drive their
/// own rect). The pass calls SetLayoutHorizontal top-down after all horizontal inputs are known,
/// then SetLayoutVertical top-down after all vertical inputs are. On one object, controllers of
/// their own rect (drivesSelf) run before those that drive children.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  virtual bool drivesSelf() const { return false; }
};

}  // namespace engine
