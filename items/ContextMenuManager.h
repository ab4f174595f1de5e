// The item context menu's manager: the menu state that holds item input back.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

namespace game {

/// One per game scene: a second one destroys its own object at creation, and the instance is not
/// kept across scene loads. Item presses and taps act only while `currentState` is `noMenu`; the
/// card windows and the scroll card put it back to `noMenu` when they close, and the item atlas
/// loads no card while it is `viewingCard`. The menu panel, its buttons and their commands are not
/// built yet, so nothing here opens a menu or a card. Main thread only.
class ContextMenuManager : public engine::Component {
 public:
  /// The menu and input state.
  PD_NESTED_ENUM(CurrentState, int32_t, noMenu = 0, menuOpen = 1, menuClosing = 2, viewingCard = 3);

  /// The live instance, or null before the first one is created and once it is destroyed.
  static ContextMenuManager* main();

  void Describe(engine::FieldVisitor& v) override;

  CurrentState currentState = CurrentState::noMenu;
  /// The look of a potion made by mixing others into it; empty keeps the potion's own look.
  std::shared_ptr<engine::Sprite> mixedPotionSprite;
  /// The stop request of a repeated use, set by the run director's stop button.
  bool exit = false;

 protected:
  void OnCreate() override;
};

}  // namespace game
