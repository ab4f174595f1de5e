// The chest of a chest room.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
struct EnumInfo;
}  // namespace engine

namespace game {

/// The chest figure of a chest room; what it gives depends on its kind. TODO(chest work):
/// opening and its contents.
class Chest : public engine::Component {
 public:
  enum class Type : int32_t { standard = 0, carving = 1, components = 2 };

  void Describe(engine::FieldVisitor& v) override;

  Type type = Type::standard;
};

const engine::EnumInfo& EnumInfoOf(Chest::Type*);

}  // namespace game
