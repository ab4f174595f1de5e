#include "backpack/GridExtension.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/LevelUpManager.h"

namespace game {

namespace {
constexpr engine::Color kRunicTint{0.46f, 1, 0.71f, 1};
constexpr float kPulse = 0.1f;
}  // namespace

PD_REGISTER_COMPONENT(GridExtension) {}

void GridExtension::MakeRunic() {
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
    sprite->color = kRunicTint;
  runicType = RunicType::onGridSpace;
}

LevelUpManager* GridExtension::Manager() {
  if (!manager_) manager_ = engine::World::FindObjectOfType<LevelUpManager>();
  return manager_.Get();
}

void GridExtension::OnPointerClick(engine::PointerEventData&) {
  LevelUpManager* manager = Manager();
  if (!manager) return;
  // TODO(carving work): for the carving character a tap cycles the runic kinds instead.
  if (selected) {
    selected = false;
    manager->Deselect();
  } else if (manager->numberToUnlock >= 1) {
    selected = true;
    manager->Select();
  } else {
    manager->TryExtendNumberToUnlock();
  }
}

void GridExtension::OnFrame() {
  float scale = 1;
  if (selected)
    if (LevelUpManager* manager = Manager())
      scale = 1 + kPulse * std::sin(manager->time * 3.14159265f);
  transform()->SetLocalScale({scale, scale, 1});
}

void GridExtension::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "selected", selected, engine::kNoTemplate);
  engine::Field(v, "isConnected", isConnected, engine::kNoTemplate);
  engine::Field(v, "runicType", runicType, engine::kNoTemplate);
}

}  // namespace game
