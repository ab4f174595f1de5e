/*
 * Runs a reward box from drawing its item to handing it over. The item is drawn and hidden at the
 * first frame, and a tap starts a coroutine that shows it and waits for the window's answer.
 * `_shownUI` blocks a second opening during that wait, and `spawned` records who owns the item
 * afterwards: while it is false, OnDestroy destroys the item with the box.
 */
#include "windows/EnemyBox.h"

#include <vector>

#include "app/NotAvailable.h"
#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "items/SharedList.h"
#include "run/GameManager.h"
#include "windows/UIEnemyBox.h"

namespace game {

PD_REGISTER_COMPONENT(EnemyBox) {}

namespace {
// Where a taken item is thrown from the box: out of the grid, onto the floor row.
const engine::Vec2 kThrowTo{0, 2.5f};
constexpr float kTallItemTurn = 90;
}  // namespace

void EnemyBox::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "sprite1", sprite1);
  engine::Field(v, "sprite2", sprite2);
  engine::Field(v, "clickMe", clickMe);
  engine::Field(v, "spawned", spawned);
}

void EnemyBox::OnCreate() {
  _spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  _gameManager = engine::World::FindObjectOfType<GameManager>();
  engine::ServiceCore* core = engine::ServiceCore::Main();
  _ui = core ? core->Get<IUI>() : nullptr;
  spawned = false;
  _shownUI = false;
}

void EnemyBox::OnFirstFrame() {
  GameManager* gm = _gameManager.Get();
  if (!gm) {
    engine::Log::Warn("EnemyBox: no run director, so the box holds no item");
    return;
  }
  // Without a drawn item `_go` stays null, and a later tap only logs that the box is empty.
  std::vector<engine::GameObject*> drawn = gm->GetItemsUncommonMore({0, 0}, 1, false);
  if (drawn.empty() || !drawn.front()) {
    engine::Log::Warn("EnemyBox: no item could be drawn for the box");
    return;
  }
  _go = drawn.front();
  _go->SetActive(false);
}

void EnemyBox::OnDestroy() {
  // An item left in the box is no one's: it goes with the box instead of lingering unseen.
  if (!spawned && _go) engine::Destroy(_go.Get());
}

void EnemyBox::OnPointerClick(engine::PointerEventData&) { OnMouseUpAsButton().Forget(); }

engine::Task<void> EnemyBox::OnMouseUpAsButton() {
  // The hint goes before any check, so even a tap on an empty box hides it.
  if (engine::GameObject* hint = clickMe.Get()) hint->SetActive(false);
  if (_shownUI) co_return;
  engine::Ref<engine::GameObject> go = _go;
  ItemMovement* movement = go ? go->GetComponent<ItemMovement>() : nullptr;
  if (!movement) {
    LogNotAvailable("an enemy reward box without an item");
    co_return;
  }
  if (engine::SpriteRenderer* look = _spriteRenderer.Get()) look->sprite = sprite2;
  // Set before the wait below, so a tap arriving while the window is open returns early.
  _shownUI = true;
  go->SetActive(true);
  if (GameManager* gm = _gameManager.Get()) gm->ShowInventory();

  // Box and item may both be destroyed during the wait, so they are held through Refs that can be
  // tested afterwards; raw pointers would dangle.
  engine::Ref<EnemyBox> self(this);
  engine::Ref<ItemMovement> handle(movement);
  const bool taken = co_await UIEnemyBox::OpenSync(movement);
  // The combat may have stopped meanwhile: the run director then destroyed the box.
  if (!self) co_return;
  _shownUI = false;
  // An item that vanished during the wait doesn't count as taken, even if the window says so.
  spawned = taken && handle;
  if (!spawned) {
    if (go) go->SetActive(false);
  } else {
    ItemMovement* item = handle.Get();
    item->SetupPositionAndParent();
    // The position is set after the setup call and before the routine starts, so the item leaves
    // from the box.
    item->transform()->SetPosition(transform()->position());
    item->StartRoutine(item->Move(kThrowTo, 0, engine::Vec2{0, 0}));
    Item2* i2 = item->gameObject()->GetComponent<Item2>();
    Tote* tote = Tote::Find();
    // A carving goes to the tote when there is one. Everything else, including an item without an
    // Item2, starts a reorganization if the run director still exists.
    if (i2 && tote && Contains(i2->itemType, Item2::ItemType::Carving))
      tote->AddNewCarvingToUndrawn(item->gameObject());
    else if (GameManager* gm = _gameManager.Get())
      gm->StartReorganization();
  }
  // Reached whether or not the item was taken, so the box can't be tapped again.
  gameObject()->SetActive(false);
}

void EnemyBox::CheckRotation(ItemMovement* item) {
  // Only heights above 2 are turned: an item of height 3 is, one of height 2 keeps its rotation. A
  // null item is ignored.
  if (item && UIEnemyBox::GetSizeY(item) > 2) item->transform()->SetLocalRotation(kTallItemTurn);
}

}  // namespace game
