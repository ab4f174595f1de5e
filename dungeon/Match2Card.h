// One card of the card-matching game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class GameManager;
class Match2CardMaster;

/// On each of the twelve cards (a button bound to OnFlip), under its Match2CardMaster. Holds
/// the hidden item or curse. Turning up shows the item and its face (the child "Back" hides);
/// the card then asks the game again once it has shown itself for a moment, which resolves a
/// pair without a further tap. A matched card is out of play for good.
class Match2Card : public engine::Component {
 public:
  /// How long a card shows its face before it asks to resolve its pair.
  static constexpr float kShowSeconds = 0.7f;

  /// Asks the game to turn this card, while its object is active and it is in play.
  void OnFlip();
  /// Turns the card: up when face down (the item shows), down when up (the item hides), with
  /// the animation "Match2CardFlipUp" or "Match2CardFlipDown" when the card has an animator.
  void FlipMe();
  void ShowItem();
  void HideItem();
  /// A matched card leaves play: it no longer turns or takes the pointer.
  void TakeOutOfPlay();
  bool InPlay() const { return !matched_; }

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> item;
  engine::Ref<GameManager> gameManager;
  engine::Ref<Match2CardMaster> match2CardMaster;
  engine::Ref<engine::Animator> animator;
  /// The card shows its face.
  bool flipped = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine AskAfterShowing();
  void ShowFace(bool face);
  bool matched_ = false;
};

}  // namespace game
