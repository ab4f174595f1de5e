// One slot of the carving hand strip: the rectangle a drawn carving follows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class Tote;

/// Made from the deck's slot template under the hand strip's layout (a child of the object
/// tagged "CarvingSpacerSliderContent") when a carving is drawn; the carving follows it until it
/// leaves the hand, when the slot closes over half a second and destroys itself.
class UICarvingSpacer : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The slot's nominal horizontal size.
  float startingHeight = 300;
  bool isDeleting = false;
  engine::Ref<Tote> tote;

  /// Sets the horizontal size and remembers it as the nominal one.
  void SetHeight(float height);
  /// Closes the slot over 0.5 s, then destroys it; a second call does nothing.
  void Remove();

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine Closing();
};

}  // namespace game
