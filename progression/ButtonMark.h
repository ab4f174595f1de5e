// The marks (images) that show a button is the chosen one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Image;
}  // namespace engine

namespace game {

/// Scene content on a choice button (a character or a costume); ButtonMarkGroup switches it.
class ButtonMark : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;
  /// Enables or disables every mark.
  void ShowOrHide(bool show);

  std::vector<engine::Ref<engine::Image>> Marks;
};

}  // namespace game
