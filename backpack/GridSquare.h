// One unit cell of the backpack grid.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Player;

/// The component of one backpack cell, at an integer local position under the object tagged
/// "GridParent". Cells are created by the level-up reward and the grid expansion blocks and live
/// as long as their objects. A cell exists while its object exists; it is free while its sprite
/// renderer is enabled (an item placed on it hides the renderer).
class GridSquare : public engine::Component {
 public:
  GridSquare();
  ~GridSquare() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Cached: the scene's player, found on first need.
  engine::Ref<Player> player;
  /// Cached: the cell's own sprite renderer.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  /// The cell is a runic (illusory) space. Persisted.
  bool isRunic = false;

  // TODO(backpack work): behaviour of the operations below.
  void SetColor();
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  static std::vector<GridSquare*> GetAllOpenSquares();
  static GridSquare* GetGridSquare(int x, int y);
  static int IsRunicSquareInList(const std::vector<engine::GameObject*>& objects);
};

}  // namespace game
