/*
 * Creates the scope with plain new, since std::make_unique can't reach the private constructor.
 */
#include "app/Battle.h"

namespace game {

std::unique_ptr<Battle> Battle::CreateBattle() { return std::unique_ptr<Battle>(new Battle()); }

}  // namespace game
