// The holder of a card opened from the item context menu, closed once its card is gone.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class Card;

/// Wraps one card; at its first frame it takes the first card among its children (inactive ones
/// too) and closes itself in the first frame in which that card is gone.
class ScrollCard : public engine::Component {
 public:
  /// Destroys the scroll card and lets the context menu open again.
  void Close();

  engine::Ref<Card> myCard;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
