// A ready-made block of backpack cells that a level-up offers to drag onto the grid.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

/// Created by the level-up manager under the grid parent for a SpaceBlock reward; its children
/// are cells, and its own box collider (when its template gives it one) keeps it pressable once
/// its cells have gone to the grid. At home it bobs; pressed, it follows the pointer and turns a
/// quarter for each secondary press (a second finger's tap, or the right mouse button) and each
/// of the keys q, e, a, d, left and right; let go, it snaps to the lattice and
/// anchors when it lies within the rows and columns a block may reach and a cell of it touches
/// a grid cell side on: its cells move under the grid parent (those on an existing cell, or
/// beyond the allowed columns and rows, tinted red for the commit to discard) and one unlock is
/// spent. Anywhere else it slides home and nothing is spent. Picking up any block lifts the
/// anchored one: its cells come back and its unlock is given back. The level-up commit destroys
/// the block object.
class GridBlock : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  /// The pick-up: lifts every anchored block, snaps the turn, starts following the pointer.
  void StartDrag();
  /// The release: snaps to the lattice, then anchors or slides home.
  void StopDrag();
  /// Follows the pointer, within LimitPosition, at depth -2 in the parent's space.
  void MoveToMouse();
  /// Turns by `angle` degrees about the pointer's world point.
  void Rotate(float angle);
  /// The snapped local position for a local point: an odd extent centres on a cell, an even one
  /// on a cell edge (rounding half to even). Snaps the turn to a quarter as a side effect.
  engine::Vec2 RoundPosition(engine::Vec2 newPos);
  /// A world point held inside the area a dragged block may reach (the run director's
  /// `upperLeft` marker and the parent's position bound it); unchanged without the marker.
  engine::Vec2 LimitPosition(engine::Vec2 pos);
  /// Takes the cells handed to the grid at the last anchoring back under the block, white, and
  /// gives that anchoring's unlock back; nothing when none were handed over.
  void RebindTransforms();

  // Fields, in declaration order.

  engine::Vec3 startPosition;
  float startRotation = 0;
  engine::Vec2 difference;
  bool isDragging = false;
  bool isAnchored = false;
  bool isMoving = false;
  engine::Ref<GameManager> gameManager;
  float bounceTime = 0;
  engine::Vec3 storedPosition;
  /// Width and height in cells; designer data.
  engine::Vec2 size{1, 1};
  std::vector<engine::Ref<engine::Transform>> transforms;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool TouchesGrid() const;
  // A quarter or three quarters turned.
  bool Sideways() const;
  void SnapTurn();
};

}  // namespace game
