// One room cell of the floor map: its walls, its connections, its picture and its tap.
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
class Sprite;
class Template;
}  // namespace engine

namespace game {

class DungeonEvent;

/// A room stands on one whole-number cell of the floor map and holds at most one room event as
/// its first child. Rooms are created by the floor builder (in blocks and corridors) or by the
/// create-room mode, live until the next floor's build clears the rooms' parent, and are saved
/// with the floor. A short tap sends the player token here; a long press previews the event.
class DungeonRoom : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
 public:
  /// The pictures of a room, by which sides are connected (left, right, up, down).
  static int SpriteIndex(bool left, bool right, bool up, bool down);

  /// Whether the room one cell from `position` in `direction` accepts a connection from this side.
  static bool RoomHere(engine::Vec2 position, engine::Vec2 direction);
  /// The first room among the objects at `position`, or null.
  static DungeonRoom* GetRoom(engine::Vec2 position);
  /// Whether a walker on cell `from` may step into this room on cell `to`: a step to the right
  /// needs the `left` opening, to the left `right`, up `down` and down `up`.
  bool OpenFrom(engine::Vec2 from, engine::Vec2 to) const;

  /// Recomputes the four connected flags, shows the picture for them (from one of the three
  /// picture sets, drawn from 0 to 2 inclusive) and finds the room's event.
  void ChooseSprite();
  /// The line the preview card shows for the room's event; empty when it shows none.
  std::string PreviewText() const;
  /// Destroys the preview card if one is shown and restarts the press timer.
  void RemoveCard();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  std::vector<std::shared_ptr<engine::Sprite>> roomSprites, roomSprites2, roomSprites3;
  bool leftBlocked = false, rightBlocked = false, upBlocked = false, downBlocked = false;
  std::shared_ptr<engine::Template> cardPrefab;
  engine::Ref<DungeonEvent> dungeonEvent;
  engine::Ref<engine::GameObject> previewCard;
  float timeToDisplayCard = 0;
  /// The room can't be travelled to by tapping.
  bool isLocked = false;
  /// Computed: that side is connected to a neighbouring room.
  bool left = false, right = false, up = false, down = false;
  /// The pointer was pressed on this room and not released yet.
  bool startDown = false;

 protected:
  void OnFrame() override;

 private:
  bool over_ = false;
};

}  // namespace game
