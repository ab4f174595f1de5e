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
  /// not following its item transform, its sprite at `order` on "ItemOnUI".
  static void Lay(engine::GameObject* item, engine::Transform* parent, engine::Vec3 local,
                  float rotation, int order);
  /// The player's copy of a board item, at `at` (world), without a parent: it follows its item
  /// transform again and has scale 1. The item on the board stays.
  static engine::GameObject* Copy(engine::GameObject* boardItem, engine::Vec3 at);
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
  /// Fades a canvas group to `alpha` over `seconds`, frame by frame.
  static engine::Task<void> Fade(engine::Ref<engine::CanvasGroup> group, float alpha,
                                 float seconds);
};

}  // namespace game
