// The scope object of the game scene, made after each load of it.
#pragma once

#include <memory>

#include "app/SceneScope.h"

namespace game {

class Battle final : public SceneScope {
 public:
  static std::unique_ptr<Battle> CreateBattle();

 private:
  Battle() = default;
};

}  // namespace game
