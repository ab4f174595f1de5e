/*
 * Builds the scope object with a plain new, since make_unique can't reach the private constructor.
 */
#include "app/MainMenu.h"

namespace game {

std::unique_ptr<MainMenu> MainMenu::CreateMainMenu() {
  return std::unique_ptr<MainMenu>(new MainMenu());
}

}  // namespace game
