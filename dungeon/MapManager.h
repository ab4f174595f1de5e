// The floor map view and what a tap on it does.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

/// One per game scene. TODO(map work): the map view and its taps.
class MapManager : public engine::Component {
 public:
  /// `createRoom`: the next map tap places a new room.
  PD_NESTED_ENUM(MapMode, int32_t, move = 0, createRoom = 1);

  void Describe(engine::FieldVisitor& v) override;

  MapMode mapMode = MapMode::move;
};

}  // namespace game
