#include "dungeon/Forge.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/text/Label.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(Forge) {}

Forge::Forge() = default;
Forge::~Forge() = default;

void Forge::OnCreate() {
  // Created with its room, before the run director's first frame can have set Instance.
  const GameManager* gm = GameManager::Instance ? GameManager::Instance.Get()
                                                : engine::World::FindObjectOfType<GameManager>();
  if (!gm || !gm->finishReorganizingButton || !gm->finishTipText) return;
  _finishTipText = gm->finishTipText->gameObject();
  _finishTipText->SetActive(false);
}

void Forge::OnDestroy() {
  if (_finishTipText) _finishTipText->SetActive(true);
}

}  // namespace game
