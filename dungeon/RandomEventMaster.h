// The panel on which a random event is told: title, story, options and the done button.
#pragma once

#include <cstdint>
#include <string>

#include "dungeon/TypedLine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class Label;
class Transform;
}  // namespace engine

namespace game {

class DungeonEvent;
class EventButton;
class EventNPC;
class GameManager;

/// The component on a panel's root. Created inside the event window (GameManager's
/// GetEventParent) by a room event (`Lock`, `EventNoNPC`) or an event NPC, which set
/// `dungeonEvent` (and `npc`) before its first frame. The first frame labels and numbers the
/// options (`EventButton`), draws the remembered subset of them and raises the run director's
/// `viewingEvent`. A pressed option shows its outcome's story here; the done button ends the
/// panel, applying the chosen outcome once. The box's "Out" animation deactivates the box, and
/// then the panel destroys itself (the event window closes once it is gone). Never reused.
/// The mini-games sit beside it on their panels and use its `dungeonEvent`, `npc`, `finished`
/// and `eventTextKey`; `EndEventAd` ends a panel without an outcome.
class RandomEventMaster : public engine::Component {
 public:
  /// Whether a panel exists in the scene.
  static bool IsOpen();
  /// The panel that is open and not finished, or null.
  static RandomEventMaster* OpenUnfinished();

  /// Raises the run director's `viewingEvent`.
  void Open();
  /// Clears the run director's `viewingEvent`; nothing else.
  void Close();
  /// While no option is chosen: `buttonPressed` becomes the chosen one and the story becomes
  /// `text`, typed from its first character.
  void NewText(EventButton* buttonPressed, const std::string& text);
  /// The story becomes `text`; the chosen option is unchanged.
  void NewTextBlank(const std::string& text);
  /// An option whose routine ended without a story text of its own still becomes the chosen one
  /// (while none is), so the done button ends the panel with its outcome.
  void Choose(EventButton* buttonPressed);
  /// Ends the shown outcome: the done button comes, or a repeating outcome is applied at once and
  /// the player chooses again.
  void RemoveButtons();
  void DirectHide();
  /// The done button: ends the panel with the chosen option's outcome (none without a choice).
  void EndEvent();
  /// Ends the panel with the outcome of the first active option among its children.
  void EndEvent2();
  /// Ends the panel without an outcome (the room-restore grant applied its own).
  void EndEventAd();
  /// The event window hides its content while another window opens over it.
  void OnButtonClick();

  /// Plays "Out" on the object's animator, or deactivates it at once when it has no animation.
  static void PlayOut(engine::GameObject* object);

  /// The character-specific text of `key`, else its plain text; empty when neither exists.
  static std::string TextFor(const std::string& key);

  void Describe(engine::FieldVisitor& v) override;

  /// Parent of the option objects (other children, such as pictures, may sit among them).
  engine::Ref<engine::Transform> buttons;
  /// The story text.
  engine::Ref<engine::Label> flavorText;
  engine::Ref<engine::GameObject> doneButton;
  /// The box's animator; its "Out" ends by deactivating the box.
  engine::Ref<engine::Animator> eventBoxAnimator;
  std::string reopenText;
  /// The NPC that opened the panel; null for a room event's panel.
  engine::Ref<EventNPC> npc;
  /// The room event; may be null (the tutorial's panels).
  engine::Ref<DungeonEvent> dungeonEvent;
  /// The option whose outcome is on screen.
  engine::Ref<EventButton> chosenButton;
  /// The panel has ended: its end operations and its options do nothing any more.
  bool finished = false;
  engine::Ref<GameManager> gameManager;
  /// Seconds since the last typed character of the story.
  float time = 0;
  engine::Ref<engine::GameObject> clickMe;
  /// The title.
  engine::Ref<engine::Label> eventName;
  /// The base text key of every text of the panel and its options.
  std::string eventTextKey;
  /// Base key of the NPC's greetings and farewells; `eventTextKey` when empty.
  std::string eventGreetingsAndOverridesTextKey;
  /// How many optional options show; -1 shows every option.
  int32_t maxButtons = -1;

  /// The story being typed.
  const TypedLine& story() const { return story_; }

 protected:
  /// The set-up of the panel's first frame: texts, labels, the subset, the font and Open.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void LabelOptions();
  void DrawSubset();
  // The common first steps of the three end operations; false when the panel had ended.
  bool BeginEnd();
  GameManager* Director();

  TypedLine story_;
};

}  // namespace game
