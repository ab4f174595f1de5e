// The cram push of the Satchel character's backpack, as the special items ask for it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class Item2;

/// One per game scene of the Satchel character; special items find it by type.
/// TODO(cram pushes): the pushes themselves (chains of items moved one cell, the highlights of
/// their reach) come with the cram issue. Until then every call is recorded in `requests`, logs
/// that the push is not available, and moves nothing.
class Satchel : public engine::Component {
 public:
  using Area = Item2Types::Area;
  using AreaDistance = Item2Types::AreaDistance;

  /// One call as it was made.
  struct CramRequest {
    engine::Ref<Item2> item;
    Area area = Area::self;
    AreaDistance areaDistance = AreaDistance::all;
    Area directionalOverride = Area::self;
    /// A highlight of the push's reach rather than the push.
    bool highlight = false;
  };

  Satchel();
  ~Satchel() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Would push the chains of items in `area` around `item`; `directionalOverride` other than
  /// `self` gives the direction. Returns false: nothing is pushed yet.
  bool Cram(Item2* item, Area area, AreaDistance areaDistance, Area directionalOverride);
  /// Would show the reach of the same push. Returns false: nothing is shown yet.
  bool CramHightlight(Item2* item, Area area, AreaDistance areaDistance, Area directionalOverride);

  std::vector<CramRequest> requests;

 private:
  bool Record(Item2* item, Area area, AreaDistance areaDistance, Area directionalOverride,
              bool highlight);
};

}  // namespace game
