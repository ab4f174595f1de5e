// The character of a room event: its lines and the panel it opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dungeon/TypedLine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "items/CharacterName.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
class Transform;
class WorldLabel;
}  // namespace engine

namespace game {

class DungeonEvent;
class GameManager;
class RunType;

/// The figure of a chance room (or any figure a room event places). It greets the player with a
/// line typed letter by letter, opens its event panel (`eventPrefab`, a RandomEventMaster) in the
/// event window when tapped, shows the line an applied outcome gives it, and says farewell when
/// the token sets out. The floor builder reads its filters when it draws the event rooms of a
/// floor. It dies with its figure.
class EventNPC : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// Builds the greeting and farewell lists from the panel's keys and shows a greeting; without
  /// greetings the speech bubble goes.
  void SetupGreetings();
  /// Shows one line drawn from the list; an empty list changes nothing.
  void SetText(const std::vector<std::string>& texts);
  /// Opens the panel, unless it is open, the NPC is leaving, the room is finished or another
  /// event is being viewed.
  void Open();
  /// Opens the panel once more after a mini-game; clears `adPlayTwice`.
  void ForcePlayAgain();
  /// The token sets out: the NPC says farewell and takes no more taps.
  void GoodBye();
  /// Clears `isLeaving` and `isOpen`.
  void StartUp();

  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  /// Seconds since the last typed character.
  float time = 0;
  /// The NPC's panel is open.
  bool isOpen = false;
  /// The characters the event is drawn for; empty or holding Any: every character.
  std::vector<CharacterName> validForCharacters;
  /// Run variants in which the event is never drawn.
  std::vector<std::shared_ptr<RunType>> invalidForRunTypes;
  /// The hint inviting a tap; destroyed on the tap.
  engine::Ref<engine::GameObject> clickMeText;
  /// The NPC's speech line; its parent object is the speech bubble.
  engine::Ref<engine::WorldLabel> conversationText;
  engine::Ref<engine::Transform> positionForText;
  engine::Ref<GameManager> gameManager;
  std::vector<std::string> greetings;
  std::vector<std::string> farewells;
  /// The panel this NPC opens.
  std::shared_ptr<engine::Template> eventPrefab;
  /// The panel last opened.
  engine::Ref<engine::GameObject> existingEvent;
  /// The room event that placed the figure, set when the event plays.
  engine::Ref<DungeonEvent> dungeonEvent;
  /// Set by the farewell: taps are ignored.
  bool isLeaving = false;
  /// After a mini-game the player is offered one more game.
  bool adPlayTwice = false;

  const TypedLine& line() const { return typed_; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void CreatePanel();

  TypedLine typed_;
};

}  // namespace game
