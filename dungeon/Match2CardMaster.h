// The card-matching mini-game of a chance room: twelve face-down cards, six pairs, six guesses.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class CanvasGroup;
class FieldVisitor;
class Label;
class Transform;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class Match2Card;
class RandomEventMaster;

/// On the root of the card panel, beside its RandomEventMaster; made by the panel's NPC and
/// destroyed with the panel. The set-up hides four pairs of items and two pairs of curses under
/// the twelve cards at random. The player turns two cards; a pair with the same item name is won
/// (a curse pair is placed by force while the game hides) and taken out of play, a mismatch
/// turns back; each pair costs one of six guesses. The end finishes the room event.
class Match2CardMaster : public engine::Component {
 public:
  static constexpr int kGuesses = 6;

  /// One step of the pair logic for a card that asks to turn (Algorithms): no guesses left says
  /// "mini5"; a first or second card turns up; with two cards up any call resolves the pair.
  /// Matched cards are out of play and ignored.
  engine::Task<void> Flip(Match2Card* card);
  /// Ends the game; with a card turned and no curse only "mini4". Finishes the room event, then
  /// awaits a curse prize's placement and offers a second game when the NPC has one.
  engine::Task<void> EndEvent(bool curse);
  /// The leave button: EndEvent(false).
  void Leave();
  /// The guesses label: "mini7" with the guesses left.
  void UpdateText();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<Match2Card> match2Card1;
  engine::Ref<Match2Card> match2Card2;
  engine::Ref<engine::Transform> cardParent;
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Animator> eventBoxAnimator;
  engine::Ref<GameManager> gameManager;
  engine::Ref<RandomEventMaster> randomEventMaster;
  engine::Ref<GameFlowManager> gameflowManger;
  int32_t guesses = kGuesses;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool showAd = true;

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine SetUp();
  engine::Task<void> Resolve();
};

}  // namespace game
