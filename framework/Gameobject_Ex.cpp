/*
 * Fits a parent's children to a wanted count by showing, hiding and copying. Surplus children are
 * hidden and not destroyed, so a later call with a larger count shows them again before it makes
 * copies.
 */
#include "framework/Gameobject_Ex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"

namespace game {

void Gameobject_Ex::MakeItems(engine::Transform* parent, engine::GameObject* item, int needCount) {
  if (!parent) return;
  const int children = int(parent->childCount());
  if (needCount >= children) {
    for (int i = 0; i < children; ++i) parent->GetChild(size_t(i))->gameObject()->SetActive(true);
    // A null item adds nothing, though the existing children are still shown.
    for (int i = children; i < needCount && item; ++i)
      if (engine::GameObject* copy = engine::Instantiate(item, std::nullopt, std::nullopt, parent))
        copy->SetActive(true);
    return;
  }
  for (int i = 0; i < children; ++i)
    parent->GetChild(size_t(i))->gameObject()->SetActive(i < needCount);
}

void Gameobject_Ex::MakeItems(engine::GameObject* parent, engine::GameObject* item, int needCount) {
  if (parent) MakeItems(parent->transform(), item, needCount);
}

}  // namespace game
