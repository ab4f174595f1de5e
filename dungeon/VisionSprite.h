// The boss preview on the first floor of a zone.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// On the boss preview that the floor builder places on a zone's first floor. At its first frame
/// it shows the picture of the leader of the boss group chosen for the zone; with no chosen boss
/// it keeps its own picture. Dies with its room.
class VisionSprite : public engine::Component {
 protected:
  void OnFirstFrame() override;
};

}  // namespace game
