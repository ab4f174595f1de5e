// A row of choice buttons of which one is marked.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class ButtonMark;

/// Scene content (the character row of the selector). At its first frame only mark
/// `DefaultMark` shows.
class ButtonMarkGroup : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;
  /// Marks button `index` alone and remembers it; an index outside the row marks none.
  void SwitchMark(int32_t index);

  std::vector<engine::Ref<ButtonMark>> ButtonMarks;
  engine::Ref<engine::GameObject> IconsHeader;
  int32_t DefaultMark = 0;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
