/*
 * Tells each listed carving, every late frame, whether the centre of its sprite lies inside the
 * view port on screen. AddCarving fills the list, and Show starts the checks and stores the view
 * port's screen rectangle. Both rectangles go through the camera picked in OnCreate, so that must
 * run before Show.
 */
#include "backpack/UIGameBlock.h"

#include "backpack/Carving.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(UIGameBlock) {}

UIGameBlock::UIGameBlock() = default;
UIGameBlock::~UIGameBlock() = default;

void UIGameBlock::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "ViewPort", ViewPort, engine::kNoSave);
}

void UIGameBlock::OnCreate() {
  _gameManger = GameManager::Instance.Get();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  _uiCamera = ui ? ui->UICamera() : nullptr;
  if (!_uiCamera) _uiCamera = engine::Camera::main();
}

void UIGameBlock::AddCarving(Carving* component) { _carvingList.emplace_back(component); }

void UIGameBlock::Show() {
  _show = true;
  // Computed here and not per frame; a view port that moves or resizes later needs another Show.
  if (ViewPort) _rectViewPort = RectTransformToScreenRect(*ViewPort);
}

engine::Rect UIGameBlock::RectTransformToScreenRect(const engine::RectTransform& r) const {
  if (!_uiCamera) return {};
  engine::Vec3 corners[4];
  r.GetWorldCorners(corners);
  const engine::Vec2 c0 = _uiCamera->WorldToScreenPoint(corners[0]);
  const engine::Vec2 c2 = _uiCamera->WorldToScreenPoint(corners[2]);
  return {c0.x, c0.y, c2.x - c0.x, c2.y - c0.y};
}

// Takes the top-left and bottom-right corners at depth 0. Screen points (100, 350) and (500, 50)
// give x 100, y 50, width 400, height 300.
engine::Rect UIGameBlock::BoundsToScreenRect(const engine::Rect& b) const {
  if (!_uiCamera) return {};
  const engine::Vec2 a = _uiCamera->WorldToScreenPoint({b.x, b.y + b.height, 0});
  const engine::Vec2 c = _uiCamera->WorldToScreenPoint({b.x + b.width, b.y, 0});
  return {a.x, c.y, c.x - a.x, a.y - c.y};
}

// Tests the centre alone, so a half-covered carving can count as inside. The far edges are
// excluded: a parent at x 100 with width 400 accepts 100 but not 500, and one of zero size accepts
// nothing.
bool UIGameBlock::Contains(const engine::Rect& parent, const engine::Rect& child) {
  const float cx = child.x + child.width / 2, cy = child.y + child.height / 2;
  return cx >= parent.x && cx < parent.x + parent.width && cy >= parent.y &&
         cy < parent.y + parent.height;
}

void UIGameBlock::OnLateFrame() {
  if (!_show || _carvingList.empty()) return;
  for (const engine::Ref<Carving>& carving : _carvingList) {
    engine::SpriteRenderer* sprite = carving ? carving->SpriteRenderer() : nullptr;
    // Carvings that are gone or have no sprite are passed over but stay in the list.
    if (!sprite) continue;
    carving->SetCollider(Contains(_rectViewPort, BoundsToScreenRect(sprite->bounds())));
  }
}

}  // namespace game
