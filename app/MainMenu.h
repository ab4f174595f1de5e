// The scope object of the main-menu scene, made after each load of it.
#pragma once

#include <memory>

#include "app/SceneScope.h"

namespace game {

class MainMenu final : public SceneScope {
 public:
  static std::unique_ptr<MainMenu> CreateMainMenu();

 private:
  MainMenu() = default;
};

}  // namespace game
