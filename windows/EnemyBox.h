// The reward box that a dying enemy may leave on the floor of an ordinary battle.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GameManager;
class IUI;
class ItemMovement;

/// Made by the run director from the app service's box template where an enemy died, and kept
/// in its list until the combat stops, when it destroys the box, taken or not. At its first
/// frame the box draws one item of rare or legendary rarity and keeps it hidden inside. The first
/// tap opens the box (its open look, the item shown, the backpack on top) and the box window
/// (UIEnemyBox) with the item's card: a watched ad releases the item into play, leaving hides
/// it again. Either way the box is then hidden for good. A box that dies without its item taken
/// takes the hidden item with it.
class EnemyBox : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// The closed and the opened look.
  std::shared_ptr<engine::Sprite> sprite1;
  std::shared_ptr<engine::Sprite> sprite2;
  /// The tap hint over the box, hidden at the first tap.
  engine::Ref<engine::GameObject> clickMe;
  /// The item was taken.
  bool spawned = false;

  void OnPointerClick(engine::PointerEventData& e) override;
  /// The tap: hides the hint and, unless the window is open already, opens the box.
  engine::Task<void> OnMouseUpAsButton();
  /// Turns an item taller than two cells to 90 degrees.
  static void CheckRotation(ItemMovement* item);

  /// The item inside, or null before the first frame (or when none could be drawn).
  engine::GameObject* item() const { return _go.Get(); }
  bool shownUI() const { return _shownUI; }

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  bool _shownUI = false;
  IUI* _ui = nullptr;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<engine::GameObject> _go;
};

}  // namespace game
