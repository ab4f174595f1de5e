// The combat action buttons by kind, as a character lists the buttons it gets.
#pragma once

#include <cstdint>

namespace engine {
struct EnumInfo;
}

namespace game {

/// The action buttons a character can have in battle. The action-button manager owns this kind
/// and names it ActionButtonManager::Type (an alias of this type), so that the character data
/// can list buttons without depending on the combat flow.
enum class ActionButtonType : int32_t {
  Reorganize = 0,
  Scratch = 1,
  Test = 2,
  RunOnce = 3,
  RunForever = 4,
};
const engine::EnumInfo& EnumInfoOf(ActionButtonType*);

}  // namespace game
