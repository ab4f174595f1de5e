#include "dungeon/PlinkoMaster.h"

#include <algorithm>
#include <any>
#include <string>

#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/EventNPC.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/PlinkoBall.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "framework/UIAnswerWindow.h"
#include "items/Item2.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(PlinkoMaster) {
  engine::TypeRegistry::Method<PlinkoMaster>("EndEvent", &PlinkoMaster::Leave);
}

namespace {

const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kTextMini3{engine::ContentKind::TextKey, "mini3"};
const engine::ContentName kMessageWindow{engine::ContentKind::WindowTemplate,
                                         "Prefabs/UI/UIMessage.prefab"};
constexpr int kSlots = 6;
constexpr int kPrizes = 5;
constexpr int kItemOrder = 14;
constexpr int kCurseWaitFrames = 10;
constexpr float kDropSpeed = -2;
constexpr float kDropGravity = 0.9f;
const char* const kPlayAgain = "Do you want to play again?";
const std::vector<Item2::Rarity> kPrizeRarities{Item2::Rarity::Uncommon, Item2::Rarity::Rare,
                                                Item2::Rarity::Legendary};

}  // namespace

float PlinkoMaster::AimX(float pointerX) { return std::clamp(pointerX, -kAimLimit, kAimLimit); }

void PlinkoMaster::OnFirstFrame() {
  randomEventMaster = gameObject()->GetComponent<RandomEventMaster>();
  gameManager = GameManager::Instance.Get();
  gameflowManger = engine::World::FindObjectOfType<GameFlowManager>();
  mainCamera = engine::Camera::main();
  StartRoutine(SetUp());
}

void PlinkoMaster::Place(engine::GameObject* item, engine::Transform* marker, bool prize) {
  MiniGamePrize::Lay(item, itemsPositionParent.Get(), marker->localPosition(), 0, kItemOrder);
  // The ball finds its prize among the colliders of this layer only.
  const int layer = engine::LayerMask::NameToLayer("Items");
  if (layer >= 0) MiniGamePrize::SetLayerOfTree(item->transform(), layer);
  if (prize)
    if (auto* movement = item->GetComponent<ItemMovement>()) movement->SetupPositionAndParent();
  engine::Destroy(marker->gameObject());
}

engine::Routine PlinkoMaster::SetUp() {
  engine::Ref<PlinkoMaster> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self || !itemsPositionParent) co_return;
  std::vector<engine::Transform*> markers(itemsPositionParent->children().begin(),
                                          itemsPositionParent->children().end());
  if (markers.size() != kSlots)
    engine::Log::Warn("PlinkoMaster: the board has " + std::to_string(markers.size()) +
                      " slot markers, not " + std::to_string(kSlots));
  if (markers.empty()) co_return;
  GameManager* gm = gameManager.Get();
  const int curseSlot = engine::Random::Range(0, static_cast<int>(markers.size()));
  if (engine::GameObject* curse = gm ? gm->SpawnCurse() : nullptr) {
    Place(curse, markers[curseSlot], false);
    markers.erase(markers.begin() + curseSlot);
  }
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self) co_return;
  // Parked prizes come back only for the second game an NPC offers.
  std::vector<engine::GameObject*> parked;
  DungeonEvent* ev = MiniGamePrize::EventOf(randomEventMaster.Get());
  const bool someParked = ev && ev->GetItems(parked);
  const EventNPC* npc = engine::World::FindObjectOfType<EventNPC>();
  const bool reuse = someParked && npc && npc->adPlayTwice;
  preSpawnedITems.clear();
  for (int i = 0; i < kPrizes && !markers.empty(); ++i) {
    gm = gameManager.Get();
    engine::GameObject* item = reuse && i < static_cast<int>(parked.size()) ? parked[i]
                               : gm ? gm->SpawnItemNoStacks({}, kPrizeRarities)
                                    : nullptr;
    if (item) {
      Place(item, markers.front(), true);
      markers.erase(markers.begin());
      preSpawnedITems.emplace_back(item);
    }
    co_await engine::EndOfFrame{};
    co_await engine::NextFixedStep{};
    if (!self) co_return;
    dropped = false;
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (!itemsPositionParent) co_return;
  for (engine::Transform* child : itemsPositionParent->children()) {
    engine::Vec3 p = child->localPosition();
    child->SetLocalPosition({p.x, p.y, 0});
  }
}

void PlinkoMaster::OnFrame() {
  if (dropped || !plinkoBall) return;
  // An ended board no longer drops: the press that ended it must not win a prize.
  if (randomEventMaster && randomEventMaster->finished) return;
  if (engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main()) {
    const engine::Vec3 pointer = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
    engine::Vec3 p = plinkoBall->transform()->position();
    plinkoBall->transform()->SetPosition({AimX(pointer.x), p.y, p.z});
  }
  if (_down && engine::Input::GetPointerUp()) {
    _down = false;
    dropped = true;
    if (plinkoBallScript) plinkoBallScript->dropped = true;
    if (auto* body = plinkoBall->GetComponent<engine::Rigidbody2D>()) {
      body->SetVelocity({0, kDropSpeed});
      body->SetGravityScale(kDropGravity);
    }
  } else if (engine::Input::GetPointerDown()) {
    _down = true;
  }
}

void PlinkoMaster::Leave() { EndEvent(false).Forget(); }

engine::Task<void> PlinkoMaster::EndEvent(bool curse) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kBlipSound);
  const bool prizeTaken = plinkoBallScript && plinkoBallScript->gottenItem;
  if (dropped && !prizeTaken) {
    MiniGamePrize::PopUp(kTextMini3);
    co_return;
  }
  RandomEventMaster* panel = randomEventMaster.Get();
  if (panel && panel->finished) co_return;
  if (GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance.Get()) {
    gm->ShowMapBtnTip();
    gm->SetAllSpritesToLayer0();
    gm->viewingEvent = false;
  }
  engine::Ref<EventNPC> npc;
  engine::Ref<DungeonEvent> ev(MiniGamePrize::EventOf(panel));
  if (panel) {
    panel->finished = true;
    npc = panel->npc;
  }
  if (eventBoxAnimator) RandomEventMaster::PlayOut(eventBoxAnimator->gameObject());
  if (npc) npc->isOpen = false;
  if (GameManager* gm = GameManager::Instance.Get()) gm->SetAllItemColliders(true);
  engine::Ref<EventNPC> sceneNpc(engine::World::FindObjectOfType<EventNPC>());
  if (sceneNpc && sceneNpc->adPlayTwice && ev) {
    std::vector<engine::GameObject*> prizes;
    for (const auto& item : preSpawnedITems)
      if (item) prizes.push_back(item.Get());
    ev->StoreItems(prizes);
  }
  engine::Ref<GameFlowManager> flow = gameflowManger;
  // From here on the board may be gone: only what was copied above is used.
  if (curse && flow) {
    flow->InCurse = true;
    for (int i = 0; i < kCurseWaitFrames; ++i) co_await engine::NextFrameAsync();
    co_await engine::WaitUntilAsync([flow] { return !flow || !flow->InCurse; });
  }
  if (!sceneNpc || !sceneNpc->adPlayTwice) co_return;
  co_await engine::Delay(200);
  engine::MessageArgs question{std::any(std::string(kPlayAgain)), std::any(true)};
  const bool again =
      co_await UIAnswerWindow<bool>::OpenSync(kMessageWindow, std::move(question), false);
  if (!again || !sceneNpc) co_return;
  if (ev) ev->ClearItems();
  sceneNpc->ForcePlayAgain();
}

void PlinkoMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemsPositionParent", itemsPositionParent);
  engine::Field(v, "plinkoBall", plinkoBall);
  engine::Field(v, "plinkoBallScript", plinkoBallScript);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
}

}  // namespace game
