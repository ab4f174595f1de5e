/*
 * Looks the tip up under the finish button, hides it and keeps a reference, so that destruction
 * shows the same object again.
 */
#include "dungeon/LockDoor.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(LockDoor) {}

void LockDoor::OnCreate() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->finishReorganizingButton) return;
  // The path must match the button's child names; if it finds nothing, no tip is hidden and
  // OnDestroy has nothing to show.
  if (engine::Transform* tip = gm->finishReorganizingButton->transform()->Find(
          "Finish Reorganizing Animation/FinishTipText")) {
    _finishTipText = tip->gameObject();
    _finishTipText->SetActive(false);
  }
}

void LockDoor::OnDestroy() {
  if (_finishTipText) _finishTipText->SetActive(true);
}

void LockDoor::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "_finishTipText", _finishTipText, engine::kRunTimeOnly);
}

}  // namespace game
