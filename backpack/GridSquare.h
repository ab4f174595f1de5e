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

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Tints the cell for the carving character: green for a runic cell, white otherwise, keeping
  /// the alpha. Other characters' cells keep their colour.
  void SetColor();
  /// The cell's sprite (the backpack frame changes at level-up).
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  /// Every cell whose sprite renderer is enabled, in scene order.
  static std::vector<GridSquare*> GetAllOpenSquares();
  /// The first cell at exactly this local position; null when there is none.
  static GridSquare* GetGridSquare(int x, int y);
  /// How many of the objects are runic cells; an object listed twice counts twice.
  static int IsRunicSquareInList(const std::vector<engine::GameObject*>& objects);

 private:
  void CacheHandles();
};

}  // namespace game
