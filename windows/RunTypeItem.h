// One toggle of the run-variant window's list.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Label;
class Toggle;
}  // namespace engine

namespace game {

class RunType;

/// Copied from the window's item template by UIRunTypeMaster, one per variant, and dies with the
/// window. Turning its toggle on tells the window which variant it shows and whether it is
/// locked for the current character.
class RunTypeItem : public engine::Component {
 public:
  using ClickAction = std::function<void(const std::shared_ptr<RunType>&, bool locked)>;

  void Describe(engine::FieldVisitor& v) override;

  /// Shows the variant (its name, its background, its lock) and listens to the toggle.
  void SetRuneType(std::shared_ptr<RunType> runType, ClickAction clickAction);
  /// Turns the toggle on, which selects the variant.
  void SetSel();
  /// True when the current character has won every variant this one requires.
  bool UnlockedRunType() const;
  const std::shared_ptr<RunType>& runType() const { return _runType; }

  engine::Ref<engine::Toggle> button;
  engine::Ref<engine::Label> text;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> normalBg;
  engine::Ref<engine::GameObject> hardBg;

 private:
  std::shared_ptr<RunType> _runType;
  ClickAction _clickAction;
};

}  // namespace game
