/*
 * Merges a newly arrived stack into an existing one of the same key and keeps the amount label in
 * step. The first frame gathers the sibling components and starts the merge routine, which ends
 * with this object destroyed or with `real` set. From then on the per-frame step looks after the
 * label and ends a stack that has run out.
 */
#include "items/StackableItem.h"

#include <algorithm>
#include <string>

#include "backpack/ItemMovement.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "items/AmountLabel.h"
#include "items/Item2.h"
#include "progression/FakeGold.h"
#include "run/GameManager.h"

namespace game {

using engine::Field;

namespace {
constexpr const char* kCopySuffix = "(Clone)";
}  // namespace

PD_REGISTER_COMPONENT(StackableItem) {}

StackableItem::StackableItem() = default;
StackableItem::~StackableItem() = default;

// The run save carries the stack state and its label object; the sibling handles are taken
// from the object again at the first frame.
void StackableItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "amountText", amountText, engine::kRunTimeOnly);
  Field(v, "amountTextParent", amountTextParent, engine::kNoTemplate);
  Field(v, "fakePrefab", fakePrefab);
  Field(v, "amount", amount);
  Field(v, "combining", combining, engine::kNoTemplate);
  Field(v, "real", real, engine::kNoTemplate);
}

std::string StackableItem::ItemKey() const {
  std::string key = item && !item->displayName.empty() ? item->displayName : gameObject()->name();
  const std::string suffix = kCopySuffix;
  // The suffix is cut repeatedly because a copy of a copy carries it more than once:
  // "Gold(Clone)(Clone)" gives "Gold", which then matches the first pile.
  while (key.size() >= suffix.size() &&
         key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
    key.erase(key.size() - suffix.size());
  return key;
}

void StackableItem::OnFirstFrame() {
  gameManager = GameManager::Instance.Get() ? GameManager::Instance.Get()
                                            : engine::World::FindObjectOfType<GameManager>();
  // Whatever value was loaded, the item counts as pending until `Fake` has searched, and other
  // arrivals do not merge into it meanwhile.
  real = false;
  itemMovement = gameObject()->GetComponent<ItemMovement>();
  spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  item = gameObject()->GetComponent<Item2>();
  // The bonus item of a reorganisation merges only once it joins the backpack.
  const bool bonusItem = gameManager && gameManager->reorgnizeItem.Get() == gameObject();
  if (!bonusItem) StartRoutine(Fake());
  // Adds nothing, but creates the label and writes the amount. It comes after the handles above
  // are taken because the label setup reads the manager and the sprite renderer.
  ChangeAmount(0);
}

engine::Routine StackableItem::Fake() {
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  const std::string key = ItemKey();
  for (StackableItem* other : engine::World::FindObjectsOfType<StackableItem>()) {
    if (other == this || other->IsDestroyed() || other->gameObject()->IsDestroyed()) continue;
    if (!other->real || other->combining || other->ItemKey() != key) continue;
    // Marks this stack as leaving, so that other arrivals pass it over and its label is hidden.
    combining = true;
    MakeFlyingCopy(*other);
    // The receiver's label is updated with its amount: 5 arriving at a stack of 12 makes it show
    // 17.
    other->ChangeAmount(amount);
    engine::Destroy(gameObject());
    co_return;
  }
  // Nothing is awaited between the search and this line. Of two arrivals with the same key, the
  // one that resumes first becomes the stack and the other then finds it.
  real = true;
}

void StackableItem::MakeFlyingCopy(StackableItem& receiver) {
  // The copy is for show; without a prefab the merge goes ahead with nothing flying.
  if (!fakePrefab) return;
  engine::GameObject* copy = engine::Instantiate(*fakePrefab, transform()->position(), 0.0f);
  if (!copy) return;
  if (auto* renderer = copy->GetComponentInChildren<engine::SpriteRenderer>(true)) {
    if (spriteRenderer) {
      renderer->sprite = spriteRenderer->sprite;
      renderer->sortingOrder = spriteRenderer->sortingOrder;
    }
  }
  if (auto* flying = copy->GetComponentInChildren<FakeGold>(true))
    flying->dest = receiver.transform();
}

void StackableItem::ChangeAmount(int delta) {
  amount += delta;
  if (!amountText) SetupAmountText();
  ShowAmount();
}

void StackableItem::ShowAmount() {
  if (amountText) amountText->text = std::to_string(std::max(amount, 0));
}

void StackableItem::SetupAmountText() {
  if (amountTextParent) engine::Destroy(amountTextParent.Get());
  amountTextParent = nullptr;
  amountTextParent = CreateAmountLabel(gameManager.Get(), *transform(), amountText);
  if (!amountTextParent) return;
  if (amountText && spriteRenderer) amountText->sortingOrder = spriteRenderer->sortingOrder + 1;
  ShowAmount();
}

void StackableItem::OnFrame() {
  // A missing label is tried again each frame, so it appears once a run director and prefab are
  // there.
  if (!amountText) SetupAmountText();
  if (amountTextParent) {
    // Cancels the rotation the label takes from its item, so the number stays upright when the
    // item is turned.
    amountTextParent->transform()->SetRotation(0);
    const ItemMovement* handle = itemMovement.Get();
    const bool hidden = combining || (item && item->destroyed) ||
                        (handle && (handle->isDragging || handle->isTransiting));
    amountTextParent->SetActive(!hidden);
    if (!hidden && amountText && spriteRenderer)
      amountText->sortingOrder = spriteRenderer->sortingOrder + 1;
  }
  // An item already marked destroyed is left alone. Otherwise `real` is cleared first, so that no
  // arrival merges into a stack that is on its way out.
  if (amount < 1 && !(item && item->destroyed)) {
    real = false;
    if (item)
      ItemMovement::DelayDestroy(*item);
    else
      engine::Destroy(gameObject());
  }
}

}  // namespace game
