// Texts shown on a card while the pointer rests on an object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

/// Holds the texts of a hover card and puts the card away: the code that uses the component
/// creates the card (`previewCard`, from `cardPrefab`) and counts `timeToDisplayCard`; the pointer
/// leaving the object, or the first button held while the pointer is over it, destroys the card
/// and sets the count back to 0, as does the first frame. Lives with its scene object.
class SimpleHoverText : public engine::Component,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  /// Replaces the first text it shows (adds it when there is none yet).
  void SetText(const std::string& text);

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  /// How long the pointer has rested on the object, counted by the card's maker.
  float timeToDisplayCard = 0;
  std::shared_ptr<engine::Template> cardPrefab;
  engine::Vec2 cardSize;
  std::vector<std::string> textToDisplay;
  /// The card on screen, or null.
  engine::Ref<engine::GameObject> previewCard;
  bool centered = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Destroys the card, if any, and starts the count again.
  void ClearCard();
  bool pointerOver_ = false;
};

}  // namespace game
