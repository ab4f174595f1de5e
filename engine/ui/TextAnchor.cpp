/*
 * Supplies the table that pairs each anchor name with its number.
 */
#include "engine/ui/TextAnchor.h"

#include "engine/core/Fields.h"

namespace engine {

const EnumInfo& EnumInfoOf(TextAnchor*) {
  // Built on the first call and kept, so the returned reference stays valid; names and numbers
  // must match the enum's declaration.
  static const EnumInfo info{{{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}}};
  return info;
}

}  // namespace engine
