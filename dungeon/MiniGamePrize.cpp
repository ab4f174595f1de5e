/*
 * Holds the shared steps by which a mini-game shows items and hands them out. Lay dresses an item
 * for the board, and Copy makes a duplicate with that dressing undone, which Give then sends to
 * the player or to forced curse placement. The waiting helpers coordinate with combat through
 * GameFlowManager's InCurse flag: they set it and wait until it is cleared. They take their
 * objects as Refs and test them again after each wait, because a panel can go away in between.
 */
#include "dungeon/MiniGamePrize.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventNPC.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIAnswerWindow.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

const engine::ContentName kMessageWindow{engine::ContentKind::WindowTemplate,
                                         "Prefabs/UI/UIMessage.prefab"};
const char* const kPlayAgain = "Do you want to play again?";
constexpr int kCurseWaitFrames = 10;
constexpr int kOfferDelayMs = 200;
const engine::ContentName kGoodSound{engine::ContentKind::Sound, "miniGameGood"};
const engine::ContentName kBadSound{engine::ContentKind::Sound, "miniGameBad"};
constexpr float kCurseFade = 0.333f;

// Prefers the renderer that Item2 refers to and falls back to one on the object itself. The item
// must not be null.
engine::SpriteRenderer* SpriteOf(engine::GameObject* item) {
  if (Item2* i = item->GetComponent<Item2>(); i && i->spriteRenderer)
    return i->spriteRenderer.Get();
  return item->GetComponent<engine::SpriteRenderer>();
}

void PlaySound(const engine::ContentName& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name);
}

}  // namespace

namespace {

void AddFace(engine::GameObject* item, engine::SpriteRenderer* sprite) {
  // An item that already has a face keeps it, so laying it twice doesn't stack images.
  if (!sprite || !sprite->sprite || item->transform()->Find(MiniGamePrize::kFace)) return;
  engine::RectTransform* face =
      engine::RectTransform::Create(MiniGamePrize::kFace, item->transform());
  face->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  face->SetSizeDelta(sprite->sprite->WorldSize());
  face->SetAnchoredPosition({0, 0});
  auto* image = face->gameObject()->AddComponent<engine::Image>();
  image->sprite = sprite->sprite;
  image->color = sprite->color;
  // The face must not catch the pointer, or it would block the card or board control beneath it.
  image->raycastTarget = false;
}

}  // namespace

float MiniGamePrize::Unit(const engine::Transform* board) {
  // The absolute value keeps the length positive under a mirrored board. A scale of 0.01 gives 1
  // and a scale of 1 gives 100; without a board the result is 1.
  return board ? std::abs(board->lossyScale().x) * kBoardScale : 1.0f;
}

void MiniGamePrize::Lay(engine::GameObject* item, engine::Transform* parent, engine::Vec3 local,
                        float rotation, int order) {
  if (!item) return;
  // Parenting without keeping the world pose comes first, since the position, rotation and scale
  // set below are relative to the new parent.
  item->transform()->SetParent(parent, false);
  item->transform()->SetAsLastSibling();
  item->transform()->SetLocalPosition(local);
  item->transform()->SetLocalRotation(rotation);
  item->transform()->SetLocalScale({kBoardScale, kBoardScale, 1});
  if (auto* movement = item->GetComponent<ItemMovement>()) movement->moveToItemTransform = false;
  if (engine::SpriteRenderer* sprite = SpriteOf(item)) {
    sprite->sortingLayerName = kItemOnUI;
    sprite->sortingOrder = order;
    AddFace(item, sprite);
  }
}

engine::GameObject* MiniGamePrize::Copy(engine::GameObject* boardItem, engine::Vec3 at) {
  engine::GameObject* copy = engine::Instantiate(boardItem, at, 0.0f, nullptr);
  if (!copy) return nullptr;
  // The duplicate takes over the board item's state, which may be hidden, scaled to 100 and fitted
  // with a face; these steps undo each of those. The sprite's sorting layer and order are left for
  // the caller.
  copy->SetActive(true);
  copy->transform()->SetLocalScale({1, 1, 1});
  if (engine::Transform* face = copy->transform()->Find(kFace)) engine::Destroy(face->gameObject());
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
  // An item can have several types; one Curse among them is enough.
  return i && std::find(i->itemType.begin(), i->itemType.end(), Item2::ItemType::Curse) !=
                  i->itemType.end();
}

void MiniGamePrize::Give(engine::GameObject* copy, bool curse) {
  if (!copy) return;
  GameManager* gm = GameManager::Instance.Get();
  if (curse) {
    PlaySound(kBadSound);
    // Run on the game manager rather than the mini-game, whose object HideForCurse turns inactive
    // during the placement. Without a manager only the sound plays.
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

engine::Task<void> MiniGamePrize::AwaitCursePlaced() {
  engine::Ref<GameFlowManager> flow(engine::World::FindObjectOfType<GameFlowManager>());
  if (!flow) co_return;
  flow->InCurse = true;
  // The flag is first looked at after ten frames, so a change within that time doesn't end the
  // wait early.
  for (int i = 0; i < kCurseWaitFrames; ++i) co_await engine::NextFrameAsync();
  // The lambda holds its own Ref, so the wait also ends when the flow manager is destroyed.
  co_await engine::WaitUntilAsync([flow] { return !flow || !flow->InCurse; });
}

engine::Task<void> MiniGamePrize::OfferPlayAgain(engine::Ref<EventNPC> npc,
                                                 engine::Ref<DungeonEvent> event) {
  if (!npc || !npc->adPlayTwice) co_return;
  co_await engine::Delay(kOfferDelayMs);
  // Wrapped in std::string because std::any would otherwise store the bare const char pointer
  // type.
  engine::MessageArgs question{std::any(std::string(kPlayAgain)), std::any(true)};
  const bool again =
      co_await UIAnswerWindow<bool>::OpenSync(kMessageWindow, std::move(question), false);
  // The window can stay open for long, so the NPC is tested again before it is used.
  if (!again || !npc) co_return;
  if (event) event->ClearItems();
  npc->ForcePlayAgain();
}

engine::Task<void> MiniGamePrize::Fade(engine::Ref<engine::CanvasGroup> group, float alpha,
                                       float seconds) {
  if (!group) co_return;
  const float from = group->alpha;
  // The alpha moves linearly and the ratio is capped at 1. Fading from 1 to 0 over 0.333 s with
  // 0.1 s frames gives about 0.7, 0.4, 0.1 and then 0. With zero seconds the loop is skipped,
  // which also avoids the division, and the target is set at once.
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
    // Input is cut before the fade starts, so no tap reaches the game while it is still partly
    // visible.
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  co_await Fade(group, 0, kCurseFade);
  // Switched off only after the fade, since an inactive object would vanish at once.
  if (mask) mask->SetActive(false);
  if (game) game->SetActive(false);
  engine::Ref<GameFlowManager> flow(engine::World::FindObjectOfType<GameFlowManager>());
  if (flow) {
    flow->InCurse = true;
    // Without a flow manager there is nothing to wait for, and the game fades straight back in.
    co_await engine::WaitUntilAsync([flow] { return !flow || !flow->InCurse; });
  }
  if (mask) mask->SetActive(true);
  if (game) game->SetActive(true);
  co_await Fade(group, 1, kCurseFade);
  if (group) {
    // Input returns only when the game is fully visible again.
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

}  // namespace game
