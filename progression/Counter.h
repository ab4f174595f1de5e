// A number that rolls to its new value: labels stacked in a column that scrolls past the counter.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Template;
class Transform;
}  // namespace engine

namespace game {

/// Each label is made from `numberTextPrefab` under `numbersParent` and shows its number in the
/// template's text. ChangeTo stacks one label per number on the way, `spacingDifference` times
/// the counter's height apart (upwards when counting up, downwards when counting down), and
/// scrolls the column at `speed` x `scale` units a second until the newest label reaches the
/// counter; then only that label stays, at the counter's place.
class Counter final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  std::shared_ptr<engine::Template> numberTextPrefab;
  engine::Ref<engine::Transform> numbersParent;
  float speed = 3;
  float scale = 1;
  float spacingDifference = 0.7f;
  int value = 0;
  bool isRunning = false;

  void InstantChangeTo(int n);
  void ChangeTo(int n);
  void EndScroll();

  /// The labels alive now, oldest first (the newest shows `value`).
  const std::vector<engine::Ref<engine::GameObject>>& labels() const { return _labels; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;

 private:
  engine::GameObject* MakeLabel(int number, engine::Vec3 position);
  float Height() const;
  engine::Routine Scroll();

  std::vector<engine::Ref<engine::GameObject>> _labels;
  engine::RoutineHandle scroll;
};

}  // namespace game
