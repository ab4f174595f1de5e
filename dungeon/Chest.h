// The chest of a chest room.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class DungeonEvent;

/// The chest figure of a chest room; what it gives depends on its kind. TODO(chest work):
/// opening and its contents.
class Chest : public engine::Component {
 public:
  PD_NESTED_ENUM(Type, int32_t, standard = 0, carving = 1, components = 2);

  void Describe(engine::FieldVisitor& v) override;

  Type type = Type::standard;
  /// The chest has been opened, or the token has left its room: it can't be opened any more.
  bool isOpen = false;
  /// The chest room's event, set when the event plays.
  engine::Ref<DungeonEvent> dungeonEvent;
};

}  // namespace game
