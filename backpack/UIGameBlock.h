// The deck viewer's touch guard: a listed carving can be touched only while its centre lies inside
// the viewer's scroll viewport.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class FieldVisitor;
class RectTransform;
}  // namespace engine

namespace game {

class Carving;
class GameManager;

/// A component of the deck viewer template; it lives and dies with the viewer. The deck adds the
/// carvings it lists and calls Show once they have settled in their slots; from then on, after
/// every frame's layout, each listed carving's collider is on exactly while the centre of its
/// sprite lies inside the viewport. Screen rectangles count y from the bottom of the screen.
class UIGameBlock : public engine::Component {
 public:
  UIGameBlock();
  ~UIGameBlock() override;
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<GameManager> _gameManger;
  /// The viewer's scroll viewport.
  engine::Ref<engine::RectTransform> ViewPort;
  bool _show = false;
  std::vector<engine::Ref<Carving>> _carvingList;
  engine::Rect _rectViewPort;
  /// The interface camera of the window manager, else the main camera.
  engine::Camera* _uiCamera = nullptr;

  void AddCarving(Carving* component);
  /// Takes the viewport's screen rectangle and starts guarding.
  void Show();
  engine::Rect RectTransformToScreenRect(const engine::RectTransform& rectTransform) const;
  /// The zero rectangle without a camera.
  engine::Rect BoundsToScreenRect(const engine::Rect& bounds) const;
  /// Whether `parent` holds the centre of `child` (left and bottom edges inclusive).
  static bool Contains(const engine::Rect& parent, const engine::Rect& child);

 protected:
  void OnCreate() override;
  void OnLateFrame() override;
};

}  // namespace game
