// The side view's scrolling corridor above the floor map, dressed with the current zone's pictures.
#pragma once

#include <cstdint>
#include <optional>

#include "dungeon/DungeonLevel.h"
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

/// One scene component of the game scene. Its direct children are the corridor's segments, each
/// with three sprite children (0 ceiling, 1 wall, 2 floor); a child tagged "Scenery" is a one-off
/// piece that scrolls along and is destroyed when it leaves. The segments loop over 24 units: one
/// whose local x falls below -12 comes back 24 units to the right, dressed anew.
///
/// Each layer shows the pictures of one run of the zone in order, segment after segment; a used
/// up run is replaced by one drawn with the shared generator. The runs carry over between floors
/// until UpdateAllSprites forgets them.
class BackgroundController : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Moves the segments left by `speed` times the frame time, recycling those that leave, and the
  /// figures under `visuals` with them (all but the player's figure while `running`).
  void ScrollBackground(float speed);
  /// Dresses one segment with the next picture of each layer's run; a scenery piece is destroyed.
  void ChangeSprites(engine::Transform* segment);
  /// Forgets the runs in use and dresses every segment from the current zone.
  void UpdateAllSprites();

  /// Scrolling speed while the figure runs, units per second.
  float speed = 4;
  /// The player token travels on the map; set and cleared by the map travel.
  bool running = false;
  /// The player's figure in the side view.
  engine::Ref<engine::Transform> playerTransform;
  /// Parent of the side view's figures that scroll with the corridor.
  engine::Ref<engine::Transform> visuals;
  engine::Ref<engine::SpriteRenderer> Sky;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // One layer's run of pictures in use and the index of its next picture.
  struct Layer {
    std::optional<DungeonLevel::SpriteList> run;
    int32_t next = 0;
  };
  // The current zone's data, finding the run director when none is held yet.
  DungeonLevel* Zone();
  // Shows the next picture of the layer (drawing a new run from `runs` when needed) on `child`.
  static void Dress(Layer& layer, const std::vector<DungeonLevel::SpriteList>& runs,
                    engine::Transform* child);
  void ShowSky(const DungeonLevel& zone);

  engine::Ref<GameManager> gameManager_;
  Layer top_, middle_, floor_;
  std::optional<DungeonLevel::Zone> lastZone_;
};

}  // namespace game
