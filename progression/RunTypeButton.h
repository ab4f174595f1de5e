// One button of the run-variant choice screen.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class RunType;

/// Made by RunTypeSelector::LoadRunTypes, which sets `runType`; dies with the screen's list. At
/// its first frame it labels itself with the variant's name and shows its marks (won, won in
/// iron-man mode, locked) for the current character.
class RunTypeButton : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// True when every variant `runType` requires has been won by the current character.
  bool UnlockedRunType() const;
  /// The button's press: the variant becomes the run settings' choice (a locked one too) and
  /// its description goes to the first label under the object tagged "RunTypeText".
  void SetRunType();
  /// The first button of the scene showing `runType`, or null.
  static RunTypeButton* FindRunTypeButton(const RunType* runType);

  std::shared_ptr<RunType> runType;
  engine::Ref<engine::GameObject> hasWonImage;
  engine::Ref<engine::GameObject> hasWonIronManImage;
  engine::Ref<engine::GameObject> isLockedImage;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
