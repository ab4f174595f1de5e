// The first procedure state, "Boot": the machine starts here and does nothing.
#pragma once

#include "app/BaseProcedure.h"

namespace game {

class BootProcedure final : public BaseProcedure {};

}  // namespace game
