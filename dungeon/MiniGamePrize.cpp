#include "dungeon/MiniGamePrize.h"

#include <algorithm>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

const engine::ContentName kGoodSound{engine::ContentKind::Sound, "miniGameGood"};
const engine::ContentName kBadSound{engine::ContentKind::Sound, "miniGameBad"};
constexpr float kCurseFade = 0.333f;

engine::SpriteRenderer* SpriteOf(engine::GameObject* item) {
  if (Item2* i = item->GetComponent<Item2>(); i && i->spriteRenderer)
    return i->spriteRenderer.Get();
  return item->GetComponent<engine::SpriteRenderer>();
}

void PlaySound(const engine::ContentName& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name);
}

}  // namespace

void MiniGamePrize::Lay(engine::GameObject* item, engine::Transform* parent, engine::Vec3 local,
                        float rotation, int order) {
  if (!item) return;
  item->transform()->SetParent(parent, false);
  item->transform()->SetAsLastSibling();
  item->transform()->SetLocalPosition(local);
  item->transform()->SetLocalRotation(rotation);
  item->transform()->SetLocalScale({kBoardScale, kBoardScale, 1});
  if (auto* movement = item->GetComponent<ItemMovement>()) movement->moveToItemTransform = false;
  if (engine::SpriteRenderer* sprite = SpriteOf(item)) {
    sprite->sortingLayerName = kItemOnUI;
    sprite->sortingOrder = order;
  }
}

engine::GameObject* MiniGamePrize::Copy(engine::GameObject* boardItem, engine::Vec3 at) {
  engine::GameObject* copy = engine::Instantiate(boardItem, at, 0.0f, nullptr);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->transform()->SetLocalScale({1, 1, 1});
  if (auto* movement = copy->GetComponent<ItemMovement>()) movement->moveToItemTransform = true;
  return copy;
}

void MiniGamePrize::SetLayerOfTree(engine::Transform* root, int layer) {
  if (!root) return;
  root->gameObject()->SetLayer(layer);
  for (engine::Transform* child : root->children()) SetLayerOfTree(child, layer);
}

bool MiniGamePrize::IsCurse(engine::GameObject* item) {
  const Item2* i = item ? item->GetComponent<Item2>() : nullptr;
  return i && std::find(i->itemType.begin(), i->itemType.end(), Item2::ItemType::Curse) !=
                  i->itemType.end();
}

void MiniGamePrize::Give(engine::GameObject* copy, bool curse) {
  if (!copy) return;
  GameManager* gm = GameManager::Instance.Get();
  if (curse) {
    PlaySound(kBadSound);
    if (gm) gm->StartRoutine(gm->CreateCurseReorg({engine::Ref<engine::GameObject>(copy)}));
    return;
  }
  PlaySound(kGoodSound);
  if (auto* movement = copy->GetComponent<ItemMovement>())
    movement->StartRoutine(movement->Move(kPrizeSpot, 0, {0, 0}));
}

DungeonEvent* MiniGamePrize::EventOf(RandomEventMaster* panel) {
  return panel ? panel->dungeonEvent.Get() : nullptr;
}

void MiniGamePrize::PopUp(const engine::ContentName& key) {
  if (GameManager* gm = GameManager::Instance.Get()) gm->CreatePopUp(LanguageManager::TextOf(key));
}

engine::Task<void> MiniGamePrize::Fade(engine::Ref<engine::CanvasGroup> group, float alpha,
                                       float seconds) {
  if (!group) co_return;
  const float from = group->alpha;
  for (float t = 0; t < seconds && group;) {
    co_await engine::NextFrameAsync();
    t += engine::Time::deltaTime();
    if (group) group->alpha = from + (alpha - from) * std::min(1.0f, t / seconds);
  }
  if (group) group->alpha = alpha;
}

engine::Task<void> MiniGamePrize::HideForCurse(engine::Ref<engine::CanvasGroup> group,
                                               engine::Ref<engine::GameObject> game) {
  engine::Ref<engine::GameObject> mask;
  if (group && group->transform()->parent() && group->transform()->parent()->childCount() > 0)
    mask = group->transform()->parent()->GetChild(0)->gameObject();
  if (group) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  co_await Fade(group, 0, kCurseFade);
  if (mask) mask->SetActive(false);
  if (game) game->SetActive(false);
  engine::Ref<GameFlowManager> flow(engine::World::FindObjectOfType<GameFlowManager>());
  if (flow) {
    flow->InCurse = true;
    co_await engine::WaitUntilAsync([flow] { return !flow || !flow->InCurse; });
  }
  if (mask) mask->SetActive(true);
  if (game) game->SetActive(true);
  co_await Fade(group, 1, kCurseFade);
  if (group) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

}  // namespace game
