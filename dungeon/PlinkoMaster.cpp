/*
 * Sets up the board in a routine spread over several frames, lets the pointer aim and drop the
 * ball, and closes the panel. `dropped` ties these together: it starts true to hold OnFrame back,
 * SetUp clears it, and the release of a press sets it again. From then on PlinkoBall acts and
 * calls EndEvent when it has a prize. The panel's `finished` flag stops further drops and repeated
 * endings. Prizes can outlast the board by being parked on the room event, from which the SetUp of
 * a later board takes them.
 */
#include "dungeon/PlinkoMaster.h"

#include <algorithm>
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
#include "engine/ui/Canvas.h"
#include "items/Item2.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

// The name "EndEvent" is bound to Leave, which takes no argument, so a call by that name ends the
// board without a curse.
PD_REGISTER_COMPONENT(PlinkoMaster) {
  engine::TypeRegistry::Method<PlinkoMaster>("EndEvent", &PlinkoMaster::Leave);
}

namespace {

const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kTextMini3{engine::ContentKind::TextKey, "mini3"};
constexpr int kSlots = 6;
// One fewer than the slots, since the curse takes the sixth.
constexpr int kPrizes = 5;
constexpr int kItemOrder = 14;
constexpr float kDropSpeed = -2;
constexpr float kDropGravity = 0.9f;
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

// Uses up the marker: its position is read first and its object destroyed last, so the caller must
// strike it from its list. Neither `item` nor `marker` may be null. Only prizes have their
// ItemMovement set up; the curse is just laid down.
void PlinkoMaster::Place(engine::GameObject* item, engine::Transform* marker, bool prize) {
  MiniGamePrize::Lay(item, itemsPositionParent.Get(), marker->localPosition(), 0, kItemOrder);
  // The ball finds its prize among the colliders of this layer only.
  const int layer = engine::LayerMask::NameToLayer("Items");
  if (layer >= 0) MiniGamePrize::SetLayerOfTree(item->transform(), layer);
  if (prize)
    if (auto* movement = item->GetComponent<ItemMovement>()) movement->SetupPositionAndParent();
  engine::Destroy(marker->gameObject());
}

// The panel can be destroyed during any wait, so `self` is tested after the waits before a member
// is touched again.
engine::Routine PlinkoMaster::SetUp() {
  engine::Ref<PlinkoMaster> self(this);
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!self || !itemsPositionParent) co_return;
  // A copy of the child list, from which used markers can be erased while the real children
  // change.
  std::vector<engine::Transform*> markers(itemsPositionParent->children().begin(),
                                          itemsPositionParent->children().end());
  if (markers.size() != kSlots)
    engine::Log::Warn("PlinkoMaster: the board has " + std::to_string(markers.size()) +
                      " slot markers, not " + std::to_string(kSlots));
  if (markers.empty()) co_return;
  GameManager* gm = gameManager.Get();
  // The draw is used as an index, so for six markers it has to lie in 0 to 5. If no curse is
  // spawned, no marker is erased here and the five prizes leave one marker over.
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
  // Prizes fill the remaining markers in child order: with the curse in slot 2 they go to 0, 1, 3,
  // 4 and 5. With three parked items, passes 0 to 2 reuse them and passes 3 and 4 spawn new ones.
  // A pass that gets no item keeps its marker for the next pass, and the board ends up with fewer
  // prizes.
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
    // Lets OnFrame start to aim and to accept a press.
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

namespace {

// The camera through which the pointer lands on the board: the window canvas's, none for a
// window drawn over the screen (its world points are screen points), the main camera outside one.
const engine::Camera* PointerCamera(const engine::Component& board, bool* overScreen) {
  // The flag is true for any canvas, even one with a camera. PointerOnBoard asks for the camera
  // first, so the flag matters only when there is none.
  const engine::Canvas* canvas = board.gameObject()->GetComponentInParent<engine::Canvas>(true);
  *overScreen = canvas != nullptr;
  return canvas ? canvas->rootCanvas()->eventCamera() : engine::Camera::main();
}

engine::Vec3 PointerOnBoard(const engine::Camera* camera, bool overScreen, engine::Vec2 screen) {
  if (camera) return camera->ScreenToWorldPoint(screen);
  return overScreen ? engine::Vec3(screen) : engine::Vec3{};
}

}  // namespace

void PlinkoMaster::OnFrame() {
  if (dropped || !plinkoBall) return;
  // An ended board no longer drops: the press that ended it must not win a prize.
  if (randomEventMaster && randomEventMaster->finished) return;
  // The aim is in cells around the middle of the screen, whatever the window's scale.
  const float unit = MiniGamePrize::Unit(itemsPositionParent.Get());
  bool overScreen = false;
  const engine::Camera* camera = PointerCamera(*this, &overScreen);
  if (camera || overScreen) {
    const engine::Vec3 pointer =
        PointerOnBoard(camera, overScreen, engine::Input::pointerPosition());
    // Converted the same way as the pointer, so that both lie in the same space and their
    // difference is a true distance on the board.
    const float middle =
        PointerOnBoard(camera, overScreen, {engine::Screen::kReferenceWidth / 2.0f, 0}).x;
    engine::Vec3 p = plinkoBall->transform()->position();
    // With a unit of 50, the middle at 960 and the pointer at 1200, the offset is 240 / 50 = 4.8
    // cells, held to 2.1, which puts the ball at 960 + 105 = 1065. Height and depth are kept.
    plinkoBall->transform()->SetPosition(
        {middle + AimX((pointer.x - middle) / unit) * unit, p.y, p.z});
  }
  // A release counts only after a press seen here, so letting go of a press that began before the
  // board was ready does not drop the ball.
  if (_down && engine::Input::GetPointerUp()) {
    _down = false;
    dropped = true;
    // The ball keeps its own flag; without it, its fixed step would neither kick it nor look for a
    // prize.
    if (plinkoBallScript) plinkoBallScript->dropped = true;
    if (auto* body = plinkoBall->GetComponent<engine::Rigidbody2D>()) {
      body->SetVelocity({0, kDropSpeed * unit});
      body->SetGravityScale(kDropGravity * unit);
    }
  } else if (engine::Input::GetPointerDown()) {
    _down = true;
  }
}

void PlinkoMaster::Leave() { EndEvent(false).Forget(); }

// A board whose ball has not been dropped yet can be left without a prize. Once it falls, only a
// taken prize gets past the first test.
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
    // Set before the first wait, so a second call made during the waits returns at the test above.
    panel->finished = true;
    npc = panel->npc;
  }
  if (eventBoxAnimator) RandomEventMaster::PlayOut(eventBoxAnimator->gameObject());
  if (npc) npc->isOpen = false;
  if (GameManager* gm = GameManager::Instance.Get()) gm->SetAllItemColliders(true);
  engine::Ref<EventNPC> sceneNpc(engine::World::FindObjectOfType<EventNPC>());
  // Parking has to happen before the waits, because the list of prizes belongs to the board. The
  // curse is not in that list, so a second game spawns a new one. Items that are already gone are
  // left out.
  if (sceneNpc && sceneNpc->adPlayTwice && ev) {
    std::vector<engine::GameObject*> prizes;
    for (const auto& item : preSpawnedITems)
      if (item) prizes.push_back(item.Get());
    ev->StoreItems(prizes);
  }
  // From here on the board may be gone: only what was copied above is used.
  if (curse) co_await MiniGamePrize::AwaitCursePlaced();
  // Both references were taken before the waits and do not depend on the board.
  co_await MiniGamePrize::OfferPlayAgain(sceneNpc, ev);
}

// Only the references to the panel's parts are passed on; the other fields are found at the first
// frame or change during play.
void PlinkoMaster::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemsPositionParent", itemsPositionParent);
  engine::Field(v, "plinkoBall", plinkoBall);
  engine::Field(v, "plinkoBallScript", plinkoBallScript);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
}

}  // namespace game
