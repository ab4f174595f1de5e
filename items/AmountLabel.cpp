/*
 * Makes an item's amount label from the run director's template and hands back both the label
 * object and its text component.
 */
#include "items/AmountLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/text/WorldLabel.h"
#include "run/GameManager.h"

namespace game {

engine::GameObject* CreateAmountLabel(GameManager* director, engine::Transform& owner,
                                      engine::Ref<engine::WorldLabel>& text) {
  // Cleared first so that the early returns don't leave a label from an earlier call in it.
  text = nullptr;
  if (!director || !director->textAmountPrefab) return nullptr;
  engine::Vec3 at = owner.position();
  at.z -= 1;
  engine::GameObject* label = engine::Instantiate(*director->textAmountPrefab, at, 0.0f, &owner);
  if (!label) return nullptr;
  label->SetActive(true);
  // `text` can still be null beside a valid return value, when the template holds no world label.
  text = label->GetComponentInChildren<engine::WorldLabel>(true);
  return label;
}

}  // namespace game
