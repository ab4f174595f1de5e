// A ready-made block of backpack cells that a level-up offers to drag onto the grid.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Created by the level-up manager beside the backpack for a SpaceBlock reward; its children are
/// cells. The player drags it; dropped with a cell on or beside the grid (while blocks are left
/// to place) it anchors: its cells move under the grid parent on the lattice, a cell landing on
/// an existing one is tinted pure red (the commit removes those), and the block counts one space
/// down. Dropped anywhere else it goes back. The level-up commit destroys the block object.
class GridBlock : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  /// Anchors the block where it lies now, as a drop does; false (nothing changes) when none of
  /// its cells lies on or beside a grid cell, or no block is left to place.
  bool Anchor();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  bool isAnchored = false;

 private:
  engine::Vec3 dragStart_{};
};

}  // namespace game
