// What the three chance-room mini-games share: items laid on a board, prizes and curse pauses.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class CanvasGroup;
class ContentName;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DungeonEvent;
class EventNPC;
class RandomEventMaster;

/// Rules of the pachinko board, the wheel of items and the card game that are the same in all
/// three; each game calls them, none holds state.
class MiniGamePrize {
 public:
  /// The sorting layer on which a board's items are drawn, over the event window.
  static constexpr const char* kItemOnUI = "ItemOnUI";
  /// Board items stand at 100 times the panel's scale: one cell is one world unit.
  static constexpr float kBoardScale = 100;
  /// Where a won item flies (world).
  static constexpr engine::Vec2 kPrizeSpot{0, 2.5f};

  /// Lays an item on a board: the last child of `parent` at `local` and `rotation`, scale 100,
  /// not following its item transform, its sprite at `order` on "ItemOnUI". The event window
  /// draws over the world, so the item also gets a face there: a child image of its sprite.
  static void Lay(engine::GameObject* item, engine::Transform* parent, engine::Vec3 local,
                  float rotation, int order);
  /// The player's copy of a board item, at `at` (world), without a parent: it follows its item
  /// transform again and has scale 1, and has no face. The item on the board stays.
  static engine::GameObject* Copy(engine::GameObject* boardItem, engine::Vec3 at);
  /// The name of an item's face on a board.
  static constexpr const char* kFace = "BoardFace";
  /// World length of one backpack cell on a board under `board`: 100 reference pixels of the
  /// event window (a hundred world units in a window drawn over the screen, one under a camera).
  static float Unit(const engine::Transform* board);
  /// Puts the object and all its descendants on the physics layer.
  static void SetLayerOfTree(engine::Transform* root, int layer);
  /// Whether the object's item is a curse.
  static bool IsCurse(engine::GameObject* item);
  /// A won item flies to the prize spot; a curse is placed by force. Plays the good or bad sound.
  static void Give(engine::GameObject* copy, bool curse);
  /// The room event of a panel; null when the panel has none (a panel may be opened without).
  static DungeonEvent* EventOf(RandomEventMaster* panel);
  /// Shows a pop-up of the text of `key`.
  static void PopUp(const engine::ContentName& key);
  /// Hides a game while a curse it gave is placed: its canvas group takes no input and fades out
  /// over 0.333 s, its backdrop mask (the first child of the group's parent) and `game` go
  /// inactive, the combat flow's InCurse is set and awaited until the placement clears it; then
  /// all comes back. Whatever is destroyed meanwhile is left alone.
  static engine::Task<void> HideForCurse(engine::Ref<engine::CanvasGroup> group,
                                         engine::Ref<engine::GameObject> game);
  /// A curse prize's wait at the end of a game: the combat flow's InCurse is set, and after ten
  /// frames awaited until the curse placement clears it. Nothing without a combat flow.
  static engine::Task<void> AwaitCursePlaced();
  /// When the scene's event NPC offers a second game (`adPlayTwice`): after 200 ms the message
  /// window asks "Do you want to play again?" with its ad button; yes clears the room event's
  /// parked items and has the NPC open a fresh game (which ends the offer).
  static engine::Task<void> OfferPlayAgain(engine::Ref<EventNPC> npc,
                                           engine::Ref<DungeonEvent> event);
  /// Fades a canvas group to `alpha` over `seconds`, frame by frame.
  static engine::Task<void> Fade(engine::Ref<engine::CanvasGroup> group, float alpha,
                                 float seconds);
};

}  // namespace game
